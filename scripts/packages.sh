# The Debian packages the project builds with, those its tests add, and those the fuzz
# targets need (clang and its libFuzzer and sanitizer runtimes).
BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgif-dev libgtest-dev libbenchmark-dev)
TEST_PACKAGES=(xvfb x11-xkb-utils libx11-dev libxtst-dev dpkg-dev file pulseaudio pulseaudio-utils)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)
