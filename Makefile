# The two entry points: `make run` starts the client, `make test` runs every test.
JOBS ?= $(shell nproc)

.PHONY: run test deps build-release build-asan bench clean

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release --target lanmere -j $(JOBS)

run: build-release
	build/release/bin/lanmere

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

test: build-asan
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bin/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
