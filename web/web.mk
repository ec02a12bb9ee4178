# The browser build (included by the top-level Makefile; see docs/WEB.md).
#   make web        the page in build-web/site (the libraries built from Debian's sources first)
#   make serve-web  serves it on 127.0.0.1 (WEB_PORT, default 8029)
#   make test-web   plays a new player's start by touch in headless Chromium
#   make bench-web  the page's download size, first picture and frame times
WEB_BUILD ?= build-web
WEB_PORT ?= 8029
WEB_SYSROOT := $(abspath $(WEB_BUILD))/sysroot
# Emscripten's tools take their modules from Debian's node folder.
WEB_ENV := NODE_PATH=/usr/share/nodejs$${NODE_PATH:+:$$NODE_PATH}

.PHONY: web serve-web test-web bench-web web-deps

# The pack is drawn by the generator built for this machine.
$(BUILD)/tools/respack: $(BUILD)/build.ninja FORCE
	cmake --build $(BUILD) -j $(JOBS) --target respack

web-deps:
	@scripts/web-deps $(WEB_SYSROOT)

$(WEB_BUILD)/build.ninja: | web-deps
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTW_PKG_CONFIG_SYSROOT=$(WEB_SYSROOT) "-DCMAKE_FIND_ROOT_PATH=$(WEB_SYSROOT)/usr" \
	  -DTW_DESKTOP=OFF -DBUILD_TESTING=OFF -DTW_JNI=OFF \
	  -DTW_RESPACK_EXECUTABLE=$(abspath $(BUILD))/tools/respack

web: web-deps $(BUILD)/tools/respack $(WEB_BUILD)/build.ninja
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target tilewarden_web
	@echo "web: the page is in $(WEB_BUILD)/site (make serve-web serves it)"

serve-web: web
	node web/serve.js $(WEB_BUILD)/site $(WEB_PORT)

test-web: web
	@scripts/web-deps --test-packages
	cd tests/web && npm ci --no-audit --no-fund --silent
	node tests/web/play.js $(WEB_BUILD)

bench-web: web
	@scripts/web-deps --test-packages
	cd tests/web && npm ci --no-audit --no-fund --silent
	node tests/web/bench.js $(WEB_BUILD)
