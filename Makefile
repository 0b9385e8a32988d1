# Orvane: the two everyday commands are `make run` and `make test`.
SHELL := /bin/bash
BUILD ?= build
CORE_BUILD ?= build-core
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The sanitizer build (`make test-asan`, `make fuzz`): clang with address and undefined-behaviour checks and
# libFuzzer's coverage guidance, no windows. FUZZ_SECONDS is how long `make fuzz` runs each target.
ASAN_BUILD ?= build-asan
FUZZ_SECONDS ?= 600
FUZZ_TARGETS ?=
ASAN_CMAKE_FLAGS := -DCMAKE_BUILD_TYPE= "-DCMAKE_C_FLAGS=-O1 -gline-tables-only" \
	"-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DORVANE_GUI=OFF -DORVANE_BENCH=OFF -DORVANE_FUZZ=ON -DORVANE_SANITIZE=address,undefined

# Rebuilds of unchanged sources come from the compiler cache when there is one; paths below this folder are
# hashed relative to it, so another checkout of the same sources hits the same entries.
ifneq ($(shell command -v ccache 2>/dev/null),)
CMAKE_LAUNCHER := -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
endif

# Every Debian package the build, the tests and the benchmarks need.
DEB_PACKAGES := build-essential ccache cmake ninja-build pkg-config python3 \
	qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6 qt6-qpa-plugins qt6-translations-l10n \
	rapidjson-dev libstb-dev zlib1g-dev libturbojpeg0-dev libexif-dev libopencc-dev libopencc-data libyuv-dev \
	libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev \
	libgtest-dev libgmock-dev libbenchmark-dev fonts-wqy-microhei fonts-urw-base35 ffmpeg clang-format \
	dvdauthor genisoimage vcdimager lsdvd file dpkg-dev lintian desktop-file-utils appstream \
	clang libclang-rt-14-dev

PREFIX ?= /usr/local

.PHONY: deps build build-core run test test-asan fuzz bench demo format clean install uninstall package

deps:
	@missing=""; \
	for p in $(DEB_PACKAGES); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing:$$missing"; \
		apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) $(CMAKE_LAUNCHER)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The core, the command line and the core tests without any window code: a Widgets include in the core breaks this.
build-core: deps
	@[ -f $(CORE_BUILD)/build.ninja ] || cmake -S . -B $(CORE_BUILD) -G Ninja $(CMAKE_FLAGS) $(CMAKE_LAUNCHER) -DORVANE_GUI=OFF -DORVANE_BENCH=OFF
	cmake --build $(CORE_BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/orvane

test: build build-core
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja $(ASAN_CMAKE_FLAGS) $(CMAKE_LAUNCHER)

# The core tests and the command line under AddressSanitizer and UndefinedBehaviorSanitizer (the windows
# are left out: the sanitizer build has none). Any report fails its test.
test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=0 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$(CURDIR)/tests/fuzz/ubsan.supp \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/fuzz/lsan.supp:print_suppressions=0 \
		ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS (FUZZ_TARGETS="lrc ini" for some), at the lowest priority.
fuzz: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) --target fuzz_targets -j $(JOBS)
	tests/fuzz/run-fuzzers.sh $(ASAN_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The demonstration album: the demo photos with 甜蜜蜜, as a DVD, into build/demo/演示相册.mpg.
demo: build
	mkdir -p $(BUILD)/demo
	$(BUILD)/bin/orvane-cli make --type DVD --name 演示相册 -o $(BUILD)/demo \
		--music $(BUILD)/bin/yinyuegeciwenjian/甜蜜蜜.mp3 --lyrics $(BUILD)/bin/yinyuegeciwenjian/甜蜜蜜.lrc \
		--yes $(BUILD)/bin/demo-photos

bench: build
	for b in $(BUILD)/bin/orvane-bench-*; do echo "== $$b"; "$$b" || exit 1; done

# Installs under PREFIX (and DESTDIR, for staging); the manifest $(BUILD)/install_manifest.txt lists every file.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix $(PREFIX)

uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD) --target uninstall

# The Debian package $(BUILD)/orvane_<version>_<arch>.deb, installing under /usr.
package: build
	cd $(BUILD) && cpack -G DEB

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(CORE_BUILD) $(ASAN_BUILD)
