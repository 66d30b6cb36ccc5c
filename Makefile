# The two commands of the README: `make run` and `make test`.
# Both install the Debian packages the build needs, configure, build and run.

DEB_PACKAGES := g++ cmake ninja-build pkg-config libcurl4-openssl-dev nlohmann-json3-dev libssl-dev \
                libglm-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev \
                libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core libsqlite3-dev
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)
RUN_ARGS ?= --trace

# `make fuzz`: the developer build of the fuzz targets (clang++ and libFuzzer, build/fuzz), each run
# for FUZZ_SECONDS over a copy of its seed corpus tests/fuzz/corpus/<target>/.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_SECONDS ?= 30
FUZZ_TARGETS ?= $(notdir $(basename $(wildcard tests/fuzz/targets/*.cpp)))
FUZZ_FLAGS ?= -timeout=10 -rss_limit_mb=2048 -max_len=65536

.PHONY: run test bench screenshots deps release asan tsan fuzz fuzz-build clean

deps:
	@./.ci/install-deps $(DEB_PACKAGES)

build/release/build.ninja: CMakeLists.txt
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFIVESHOT_WERROR=$(WERROR) -DFIVESHOT_BENCH=ON

build/asan/build.ninja: CMakeLists.txt
	cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFIVESHOT_SANITIZE=ON -DFIVESHOT_WERROR=$(WERROR)

build/tsan/build.ninja: CMakeLists.txt
	cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFIVESHOT_TSAN=ON -DFIVESHOT_WERROR=$(WERROR)

release: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

asan: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)

# A window where there is a display; elsewhere ten seconds headless, said so first. The game runs
# against the local server (--local) unless RUN_ARGS names a --server. Only the programs it runs
# are built (the window module comes with the program).
RUN_SERVER := $(if $(findstring --server,$(RUN_ARGS)),,--local)
run: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS) --target fiveshot
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		echo ./build/release/fiveshot $(RUN_SERVER) $(RUN_ARGS); ./build/release/fiveshot $(RUN_SERVER) $(RUN_ARGS); \
	else \
		echo "make run: no display, so no window: running headless for 10 seconds"; \
		./build/release/fiveshot --headless --seconds 10 $(RUN_SERVER) $(RUN_ARGS); \
	fi

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, the threaded tests
# (the engine's log hook, hand-overs and worker thread, the profile's sign-in completion from a
# worker thread, the remote error log's hook and the team chat read off the main thread) again
# under ThreadSanitizer, then the suite once more in a plain
# Release build; before that last run, the fuzz targets are built with clang++ (not run), so that `make fuzz`
# keeps building.
test: asan build/tsan/build.ninja build/release/build.ninja
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir build/asan --output-on-failure -j $(JOBS) --timeout 300
	cmake --build build/tsan -j $(JOBS) --target test_engine test_profile test_teams
	TSAN_OPTIONS=halt_on_error=1 ./build/tsan/test_engine --gtest_filter='*Threaded*'
	TSAN_OPTIONS=halt_on_error=1 ./build/tsan/test_profile --gtest_filter='PlayerObject.SignInCompletion*:RemoteLoggerQueue.*'
	TSAN_OPTIONS=halt_on_error=1 ./build/tsan/test_teams --gtest_filter='TeamLists.*'
	$(MAKE) --no-print-directory fuzz-build JOBS=$(JOBS) WERROR=$(WERROR)
	cmake --build build/release -j $(JOBS)
	ctest --test-dir build/release --output-on-failure -j $(JOBS) --timeout 300

bench: release
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done

# A picture of every screen and of the race's stages, drawn by SDL's offscreen driver against the
# tests' fake game server: build/screenshots/*.png at 1280x720, and the same in build/screenshots/1024x768/
# and build/screenshots/2520x1080/. SHOTS="home,shop,race-aim" takes only those, SIZES="1280x720" only
# those sizes; SHOT_JOBS pictures are taken at once (4).
SHOTS ?=
SIZES ?=
SHOT_JOBS ?= 4
screenshots: release
	@rm -rf build/screenshots
	FIVESHOT_SCREENSHOT_DIR=$(CURDIR)/build/screenshots FIVESHOT_SCREENSHOT_ONLY="$(SHOTS)" \
		FIVESHOT_SCREENSHOT_SIZES="$(SIZES)" FIVESHOT_SCREENSHOT_JOBS=$(SHOT_JOBS) FIVESHOT_DATA=$(CURDIR)/data \
		./build/release/test_layout --gtest_filter='Screenshots.*'
	@ls build/screenshots

# Configured once; ninja reconfigures by itself when CMakeLists.txt changes.
fuzz-build: deps
	@./.ci/install-deps $(FUZZ_PACKAGES)
	@test -f build/fuzz/build.ninja || cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
		-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DFIVESHOT_FUZZ=ON -DFIVESHOT_TESTS=OFF \
		-DFIVESHOT_WERROR=$(WERROR)
	cmake --build build/fuzz -j $(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))

# Every target runs, then the run fails when any of them stopped on a crash, a hang (FUZZ_FLAGS'
# -timeout) or a sanitizer report; the input that did it is build/fuzz/artifacts/<target>/crash-*
# (or timeout-*, oom-*). New inputs the fuzzer finds go to build/fuzz/corpus/<target>/, never into
# the seed folder.
fuzz: fuzz-build
	@failed=""; for t in $(FUZZ_TARGETS); do \
		echo "== fuzz_$$t ($(FUZZ_SECONDS) s)"; \
		mkdir -p build/fuzz/corpus/$$t build/fuzz/artifacts/$$t; \
		ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		./build/fuzz/fuzz_$$t $(FUZZ_FLAGS) -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
			-artifact_prefix=build/fuzz/artifacts/$$t/ build/fuzz/corpus/$$t tests/fuzz/corpus/$$t \
			|| failed="$$failed $$t"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzz targets that failed:$$failed"; exit 1; fi; \
	echo "fuzz: every target ran $(FUZZ_SECONDS) s without a finding"

clean:
	rm -rf build
