#!/usr/bin/env bash
# Installs a build tree into a fresh prefix and checks what lands there: both
# programs in bin/, the menu entry (as desktop-file-validate sees it) and the
# 32 x 32 icon, which must be the windows' icon pixel for pixel.
# Usage: scripts/check-install.sh BUILD_DIR [GUI (1 or 0, default 1)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: check-install.sh BUILD_DIR [GUI]}
gui=${2:-1}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
failed=0
fail() {
  echo "check-install: $*" >&2
  failed=1
}

[[ -x "$prefix/bin/halvane-calc" ]] || fail "bin/halvane-calc is missing"
if [[ -x "$prefix/bin/halvane-calc" ]]; then
  csv=$("$prefix/bin/halvane-calc" --format csv) || fail "the installed halvane-calc fails"
  grep -qx 'Scaling,Frequency,1.2960,GHz' <<<"$csv" || fail "the installed halvane-calc does not calculate"
fi

if [[ "$gui" == 1 ]]; then
  entry=$prefix/share/applications/halvane.desktop
  icon=$prefix/share/icons/hicolor/32x32/apps/halvane.png
  [[ -x "$prefix/bin/halvane" ]] || fail "bin/halvane is missing"
  if [[ -f "$entry" ]]; then
    # Hints are advice; errors and warnings are not.
    report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects the entry"
    if grep -E ': (error|warning):' <<<"$report" >&2; then
      fail "desktop-file-validate finds fault with the entry"
    fi
    grep -qx 'Exec=halvane' "$entry" || fail "the entry does not start halvane"
    grep -qx 'Icon=halvane' "$entry" || fail "the entry does not name the icon"
    grep -qx 'Categories=Science;Engineering;HamRadio;' "$entry" ||
      fail "the entry is not in the Science, Engineering and HamRadio categories"
  else
    fail "share/applications/halvane.desktop is missing"
  fi
  if [[ -f "$icon" ]]; then
    python3 - "$icon" "$root/src/app/halvane.xpm" <<'PY' || fail "the icon is not the windows' icon"
import struct, sys, zlib

def png_pixels(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, chunks = 8, {}
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunks.setdefault(kind, []).append(data[pos + 8:pos + 8 + length])
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"][0])
    assert (width, height) == (32, 32), f"{width} x {height}, not 32 x 32"
    assert colour == 3 and depth <= 4 and interlace == 0, "not a palette of at most 16 colours"
    palette = chunks[b"PLTE"][0]
    assert len(palette) // 3 <= 16, "more than 16 colours"
    raw = zlib.decompress(b"".join(chunks[b"IDAT"]))
    stride = (width * depth + 7) // 8
    rows, previous = [], bytes(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 1] if x else 0
            b, c = previous[x], previous[x - 1] if x else 0
            if kind == 1: line[x] = (line[x] + a) & 255
            elif kind == 2: line[x] = (line[x] + b) & 255
            elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = bytes(line)
        per_byte = 8 // depth
        indices = [(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                   for x in range(width)]
        rows.append(["#%02X%02X%02X" % tuple(palette[3 * i:3 * i + 3]) for i in indices])
    return rows

def xpm_pixels(path):
    strings = [line.split('"')[1] for line in open(path) if line.count('"') >= 2]
    width, height, colours, per_pixel = map(int, strings[0].split())
    palette = {}
    for entry in strings[1:1 + colours]:
        palette[entry[:per_pixel]] = entry[per_pixel:].split()[-1].upper()
    return [[palette[row[x:x + per_pixel]] for x in range(0, width * per_pixel, per_pixel)]
            for row in strings[1 + colours:1 + colours + height]]

png, xpm = png_pixels(sys.argv[1]), xpm_pixels(sys.argv[2])
if png != xpm:
    sys.exit("the PNG's pixels differ from the XPM's")
PY
  else
    fail "share/icons/hicolor/32x32/apps/halvane.png is missing"
  fi
fi

[[ $failed == 0 ]] && echo "check-install: everything is in place"
exit "$failed"
