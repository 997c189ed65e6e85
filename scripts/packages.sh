# The Debian packages the project builds with, and those its tests add.
BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgif-dev libgtest-dev libbenchmark-dev)
TEST_PACKAGES=(xvfb xdotool libx11-dev)
