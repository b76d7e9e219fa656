# Convenience wrapper: `make`, `make check`, `make install PREFIX=/usr/local`.
PREFIX ?= /usr/local
BUILD ?= build

.PHONY: all check install clean
all:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX)
	cmake --build $(BUILD) --target morvane

check:
	./build.sh test

install: all
	cmake --install $(BUILD) --prefix $(DESTDIR)$(PREFIX)

clean:
	rm -rf build build-asan build-fuzz
