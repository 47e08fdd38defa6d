#!/usr/bin/env bash
# The menu's pages on a desktop set to DPI are, pixel for pixel, the pages at 96 dpi with the player's SWISHBOX_SCALE at
# the scale DPI gives (DPI / 96 to the nearest quarter up to 2, half above): every text stands where the layout of
# that scale puts it, whatever the system's own fonts do at DPI.
# Arguments: DPI, the paths of swishbox.exe and of the desktop keeper. Needs WINEPREFIX.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
dpi=$1 exe=$(realpath "$2") keeper=$(realpath "$3")
scale=$(awk -v d="$dpi" 'BEGIN { n = split("1 1.25 1.5 1.75 2 2.5 3", s, " "); best = 1
  for (i = 1; i <= n; i++) { g = s[i] - d / 96; b = s[best] - d / 96; if (g * g <= b * b) best = i }; print s[best] }')
screen=$(awk -v s="$scale" 'BEGIN { printf "%dx%d", 1024 * s, 768 * s }')
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT

SWISHBOX_SCALE=$scale bash "$here/own_desktop.sh" 96 "$screen" none "$keeper" \
  bash "$here/menu_pages.sh" "$exe" "$shots/reference" "$scale"
bash "$here/own_desktop.sh" "$dpi" "$screen" none "$keeper" bash "$here/menu_pages.sh" "$exe" "$shots/at_dpi" "$scale"

failed=0
for reference in "$shots"/reference/*.png; do
  page=$(basename "$reference" .png)
  # compare prints how many pixels differ.
  differing=$(compare -metric AE "$reference" "$shots/at_dpi/$page.png" null: 2>&1 || true)
  if [[ $differing != 0 ]]; then
    kept="$PWD/menu_text_${dpi}_dpi_$page"
    cp "$reference" "$kept.expected.png"
    cp "$shots/at_dpi/$page.png" "$kept.png"
    echo "menu text test: the $page page at $dpi dpi differs from scale $scale at 96 dpi in $differing pixels ($kept.png)" >&2
    failed=1
  fi
done
(( failed == 0 )) || exit 1
echo "menu text test: $(ls "$shots/reference" | wc -l) pages at $dpi dpi as at scale $scale"
