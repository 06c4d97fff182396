#!/usr/bin/env bash
# Builds FreeType and the SDL2 family for WebAssembly from Debian's own source packages into a
# cached prefix outside the source tree. Each library leaves a stamp: a rerun with nothing
# changed only checks the stamps. Usage: build-sdl.sh PREFIX_ROOT
set -euo pipefail

root="${1:?usage: build-sdl.sh CACHE_DIR}"
here="$(cd "$(dirname "$0")" && pwd)"
src="$root/src"
work="$root/work"
prefix="$root/prefix"
stamps="$root/stamps"
mkdir -p "$src" "$work" "$prefix" "$stamps"
jobs="${TIDY_WEB_JOBS:-8}"

# Changing how a library is built (this script, the module list) rebuilds it.
recipe="$(cat "$0" "$here/ftmodule.h" | sha1sum | cut -c1-12)"

# Unpacks a Debian source package once, into a folder of its own; prints that folder.
unpack() {
    local pkg="$1" dir="$src/$1"
    if [ ! -f "$dir/CMakeLists.txt" ]; then
        mkdir -p "$src/dl-$pkg"
        (cd "$src/dl-$pkg" && apt-get source --download-only -qq "$pkg" >/dev/null 2>&1) ||
            { echo "web: cannot fetch the source package $pkg (is there a deb-src entry?)" >&2; exit 1; }
        rm -rf "$dir"
        dpkg-source -x "$(ls "$src/dl-$pkg/${pkg}"_*.dsc | head -n1)" "$dir" >/dev/null
    fi
    [ -f "$dir/CMakeLists.txt" ] || { echo "web: cannot unpack the source package $pkg" >&2; exit 1; }
    echo "$dir"
}

# Builds one CMake project into the prefix unless its stamp says it is already there.
build() {
    local name="$1" dir="$2"
    shift 2
    local stamp="$stamps/$name-$recipe"
    [ -f "$stamp" ] && return 0
    echo "web: building $name for WebAssembly"
    rm -rf "$work/$name"
    emcmake cmake -S "$dir" -B "$work/$name" -DCMAKE_BUILD_TYPE=MinSizeRel \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node "$@" >"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; echo "web: configuring $name failed ($work/$name.log)" >&2; exit 1; }
    cmake --build "$work/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
        cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
        { tail -n 40 "$work/$name.log" >&2; echo "web: building $name failed ($work/$name.log)" >&2; exit 1; }
    touch "$stamp"
}

freetype="$(unpack freetype)"
sdl="$(unpack libsdl2)"
image="$(unpack libsdl2-image)"
ttf="$(unpack libsdl2-ttf)"

# Only the TrueType driver and what it needs: the game draws one TrueType font.
cp "$here/ftmodule.h" "$freetype/include/freetype/config/ftmodule.h"
# Nor what that one font never asks for: the page packs it without hinting instructions (so
# FreeType's own auto-hinter draws it either way, and the bytecode interpreter is dead weight),
# outlines only (no embedded bitmaps, colour layers or BDF), not variable, not gzipped.
options="$freetype/include/freetype/config/ftoption.h"
[ -f "$options.orig" ] || cp "$options" "$options.orig"
sed -E 's/^#define (FT_CONFIG_OPTION_USE_ZLIB|FT_CONFIG_OPTION_INCREMENTAL|TT_CONFIG_OPTION_BYTECODE_INTERPRETER|TT_CONFIG_OPTION_SUBPIXEL_HINTING|TT_CONFIG_OPTION_EMBEDDED_BITMAPS|TT_CONFIG_OPTION_COLOR_LAYERS|TT_CONFIG_OPTION_GX_VAR_SUPPORT|TT_CONFIG_OPTION_BDF)\b.*/\/* no \1 *\//' \
    "$options.orig" >"$options"
build freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# No joysticks, rumble, motion sensors or battery: the game reads none, and their tables (the
# controller database above all) were a good part of what a phone downloads before it can start.
# Nor the blitters for palette, 16-bit and YUV pictures or run-length surfaces: every picture
# the game makes (SVG, text) is 32-bit.
lean="-DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_N_RGB565=0 -DSDL_HAVE_RLE=0"
lean="$lean -DSDL_HAVE_YUV=0"
build sdl2 "$sdl" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF \
    -DCMAKE_C_FLAGS="$lean"

build sdl2_image "$image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF

build sdl2_ttf "$ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
