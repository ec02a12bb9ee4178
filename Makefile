# Thin wrapper around CMake. `make run` and `make test` work as the first command on a fresh machine.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: build test run bench deps sanitize clean format

deps:
	@scripts/install-deps --if-missing

$(BUILD)/build.ninja: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The game in a window; on a machine without a display, a headless demo instead.
RUN_ARGS ?=
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/tilewarden $(RUN_ARGS); \
	else \
	  echo "make run: no display here; playing desktop/scripts/first-removal.tw headless"; \
	  $(BUILD)/tilewarden --headless --data-dir $(BUILD)/demo-data --seed 7 --script desktop/scripts/first-removal.tw $(RUN_ARGS); \
	fi

bench: build
	bench/run-bench $(BUILD)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, in a build folder of their own.
sanitize:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DTW_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)"

clean:
	rm -rf $(BUILD) build-asan

# Formats every C++ file with the project's .clang-format.
format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
