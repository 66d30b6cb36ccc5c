# The two commands of the README: `make run` and `make test`.
# Both install the Debian packages the build needs, configure, build and run.

DEB_PACKAGES := g++ cmake ninja-build pkg-config libcurl4-openssl-dev nlohmann-json3-dev libssl-dev \
                libglm-dev libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev \
                libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)
RUN_ARGS ?= --trace

.PHONY: run test bench deps release asan tsan clean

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

# A window where there is a display; elsewhere ten seconds headless, said so first.
run: release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		echo ./build/release/fiveshot $(RUN_ARGS); ./build/release/fiveshot $(RUN_ARGS); \
	else \
		echo "make run: no display, so no window: running headless for 10 seconds"; \
		./build/release/fiveshot --headless --seconds 10 $(RUN_ARGS); \
	fi

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, the threaded tests
# (the engine's log hook and hand-overs, the profile's sign-in completion from a worker thread and
# the remote error log's hook) again under ThreadSanitizer, then the suite once more in a plain
# Release build.
test: asan build/tsan/build.ninja build/release/build.ninja
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --test-dir build/asan --output-on-failure -j $(JOBS) --timeout 300
	cmake --build build/tsan -j $(JOBS) --target test_engine test_profile
	TSAN_OPTIONS=halt_on_error=1 ./build/tsan/test_engine --gtest_filter='*Threaded*'
	TSAN_OPTIONS=halt_on_error=1 ./build/tsan/test_profile --gtest_filter='PlayerObject.SignInCompletion*:RemoteLoggerQueue.*'
	cmake --build build/release -j $(JOBS)
	ctest --test-dir build/release --output-on-failure -j $(JOBS) --timeout 300

bench: release
	@for b in build/release/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build
