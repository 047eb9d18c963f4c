#!/usr/bin/env bash
# Gives a Wine prefix Wine's own fonts (Debian's fonts-wine, which scripts/setup.sh installs):
# their files are put into the prefix's windows\Fonts, where Wine 8 as Debian builds it looks for
# its MS Sans Serif (sserife.fon) and the rest; it does not look into the package's folder by
# itself. Without them Wine stands in DejaVu Sans for MS Sans Serif, 11 pixels high at 96 dpi
# where Windows' raster face is 13, and the window laid out by that measure hides the orbit's
# lower side under its panel. A file the prefix already has is kept; without the package nothing
# is done. The folder may be given in ORBIT_WINE_FONTS.
#
#   wine_fonts.sh <prefix>
set -euo pipefail
prefix="$1"
fonts="${ORBIT_WINE_FONTS:-/usr/share/wine/fonts}"
[ -d "$fonts" ] || exit 0
target="$prefix/drive_c/windows/Fonts"
[ -d "$target" ] || exit 0
for file in "$fonts"/*; do
  [ -e "$target/$(basename "$file")" ] || cp "$file" "$target/"
done
