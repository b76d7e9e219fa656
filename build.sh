#!/usr/bin/env bash
# Builds Morvane and opens it, or builds and runs every test.
#   ./build.sh run [world]   build, then open the editor (on a new world, or on the file named)
#   ./build.sh test          build, then run the whole test suite, the page in a browser, the sanitizer build
#                            and a short fuzz run
#   ./build.sh web           build the web page into build-web/site and serve it (PORT, default 8080);
#                            with --no-serve, only build it
set -euo pipefail
cd "$(dirname "$0")"

# The editor alone needs a compiler, the build tools, ncurses, and for board pictures libpng and zlib, with
# console-data's font read at run time; tests need the rest.
packages=(g++ cmake ninja-build libncurses-dev libpng-dev zlib1g-dev console-data)
test_packages=(make libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-dev tmux chromium)
# The web page: Debian's emscripten, acorn for its optimiser, the console font the page carries.
web_packages=(cmake ninja-build python3 emscripten node-acorn console-data)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing Debian packages: ${missing[*]}" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq </dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
}

configure() {  # dir, extra cmake args...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
}

configure_and_build() {  # dir, extra cmake args...
    configure "$@"
    cmake --build "$1"
}

build_web() {  # extra cmake args...
    # Debian's emscripten runs its optimiser under node, which finds acorn only through NODE_PATH.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build build-web
}

cmd=${1:-run}
case "$cmd" in
run)
    install_missing "${packages[@]}"
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build --target morvane
    shift || true
    exec ./build/morvane "$@"
    ;;
test)
    install_missing "${packages[@]}" "${test_packages[@]}"
    configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_TESTS=ON -DMORVANE_BENCH=ON
    (cd build && ctest --output-on-failure -j"$(nproc)") | tee build/ctest.log
    echo "== the web page in headless Chromium"
    install_missing "${web_packages[@]}"
    build_web -DMORVANE_WEB_TESTS=ON
    python3 tests/web/browser_test.py build-web/site build/web_reference
    echo "== the core's test suites under node"
    cmake --build build-web --target node_tests
    (cd build-web && ctest --output-on-failure -j"$(nproc)") | tee build-web/ctest.log
    echo "== sanitizer build (ASan + UBSan)"
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON -DMORVANE_TESTS=ON -DMORVANE_BENCH=OFF
    (cd build-asan && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j"$(nproc)") | tee build-asan/ctest.log
    echo "== fuzzing the world file reader and the whole editor (60 s each)"
    CC=clang CXX=clang++ configure_and_build build-fuzz -DCMAKE_BUILD_TYPE=Debug -DMORVANE_SANITIZE=ON \
        -DMORVANE_FUZZ=ON -DMORVANE_TESTS=OFF -DMORVANE_BENCH=OFF
    mkdir -p build-fuzz/corpus-world_file build-fuzz/corpus-editor
    ./build-fuzz/fuzz_world_file -max_total_time=60 -max_len=70000 -artifact_prefix=build-fuzz/ \
        build-fuzz/corpus-world_file fuzz/seeds/world_file
    ./build-fuzz/fuzz_editor -max_total_time=60 -max_len=16384 -timeout=30 -artifact_prefix=build-fuzz/ \
        build-fuzz/corpus-editor fuzz/seeds/editor
    # One closing line for both suites (ctest has already failed the script on any failure).
    passed=$(cat build/ctest.log build-web/ctest.log build-asan/ctest.log | grep -c ' Passed ' || true)
    skipped=$(cat build/ctest.log build-asan/ctest.log | grep -c '\*\*\*Skipped' || true)
    echo "tests: $passed passed, 0 failed, $skipped skipped"
    ;;
web)
    install_missing "${web_packages[@]}"
    build_web
    [ "${2:-}" = "--no-serve" ] && exit 0
    exec python3 web/serve.py build-web/site "${PORT:-8080}"
    ;;
*)
    echo "usage: $0 run [world] | test | web [--no-serve]" >&2
    exit 2
    ;;
esac
