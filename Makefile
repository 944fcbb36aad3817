# The two commands of the README: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-sanitize fuzz format package clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(BUILD).configure.log 2>&1 || { cat $(BUILD).configure.log; exit 1; }

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)

test: build
	@scripts/fuzz.sh smoke
	@scripts/test.sh $(BUILD)

# The tests once more with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLUMATREL_SANITIZE=ON > build-sanitize.configure.log
	@cmake --build build-sanitize -j $(JOBS)
	@scripts/test.sh build-sanitize

# Each fuzz harness for a minute (clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer).
fuzz: deps
	@scripts/fuzz.sh full

# The Debian package of the program (CPack; dpkg-shlibdeps reads the dependencies off the binary), in $(BUILD)/.
package: configure
	@cmake --build $(BUILD) --target lumatrel -j $(JOBS)
	@cd $(BUILD) && cpack -G DEB

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz $(BUILD).configure.log build-sanitize.configure.log
