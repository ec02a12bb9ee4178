# Thin wrapper around CMake. `make run` and `make test` work as the first command on a fresh machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: build game test run bench deps sanitize clean format

deps:
	@scripts/install-deps --if-missing

$(BUILD)/build.ninja: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Only what the game needs: the host program and the resource pack, no test programs.
game: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target tilewarden resources

# The game in a window; on a machine without a display, a headless demo instead.
RUN_ARGS ?=
run: game
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/tilewarden $(RUN_ARGS); \
	else \
	  echo "make run: no display here; playing desktop/scripts/demo.tw headless"; \
	  rm -rf $(BUILD)/demo-data; \
	  $(BUILD)/tilewarden --headless --account --data-dir $(BUILD)/demo-data --seed 7 --script desktop/scripts/demo.tw $(RUN_ARGS) 2>$(BUILD)/demo.log || { cat $(BUILD)/demo.log; exit 1; }; \
	fi

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b" || exit 1; done

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own.
sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DTW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)"

clean:
	rm -rf $(BUILD) build-asan

# Formats every C++ file with the project's .clang-format.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
