#!/usr/bin/env bash
# make_seeds.sh OUT TESSEL_PACK: writes a seed corpus for every fuzz target
# into OUT/<target>/, from valid inputs: the sample app packed by
# tessel-pack, and small hand-made texts.
set -euo pipefail
out=$1
pack=$2
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
for target in base64 state_packet cfop twophase cube333 two_by_two package manifest template \
  file_list frame_assembler; do
  mkdir -p "$out/$target"
done

content=$(mktemp -d)
trap 'rm -rf "$content"' EXIT
"$pack" "$root/examples/app" "$content/app" >/dev/null
find "$content/app" -name '*.quarn' -o -name StreamingAssets | while read -r file; do
  cp "$file" "$out/package/$(echo "${file#"$content"/app/}" | tr / _)"
done
cp "$content/app/files.txt" "$out/file_list/sample"

# Base64 of a few byte strings, and the two-byte and one-byte endings.
i=0
for text in "" a ab abc "state packet" "$(head -c 20 "$out/file_list/sample")"; do
  printf '%s' "$text" | base64 -w0 >"$out/base64/seed$((i++))"
done

# Packets: plain and tagged ones (the mode bytes of the round trip follow).
printf '\x12\x34\x56\x78\x33\x33\x33\x33\x12\x34\x56\x78\x9a\xbc\x00\x00\x00\x00\x00\x00' \
  >"$out/state_packet/solved"
head -c 40 /dev/zero | tr '\0' '\5' >"$out/state_packet/mixed"

# Facelets: mode 0 raw text, mode 1 turns read from the bytes, mode 2 turns
# and two stickers exchanged. The first byte of twophase and cube333 is the
# depth; cube333 then reads the inverse flag and two restrictions.
solved=UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB
turns='\x14\x05\x11\x22\x33\x44\x55\x06\x17\x28\x39\x4a\x5b\x0c\x1d\x2e\x3f\x40\x51\x02\x13\x24'
printf '\x00%s' "$solved" >"$out/cfop/solved"
printf '\x01'"$turns" >"$out/cfop/turns"
printf '\x02'"$turns" >"$out/cfop/exchanged"
for target in twophase cube333; do
  prefix='\x15'
  [ "$target" = cube333 ] && prefix='\x15\x00\x07\x07'
  printf "$prefix"'\x00%s' "$solved" >"$out/$target/solved"
  printf "$prefix"'\x01'"$turns" >"$out/$target/turns"
  printf "$prefix"'\x02'"$turns" >"$out/$target/exchanged"
done
printf '\x00UUUURRRRFFFFDDDDLLLLBBBB' >"$out/two_by_two/solved"
printf '\x01'"$turns" >"$out/two_by_two/turns"

hash=$(printf 'a%.0s' $(seq 64))
entry() { printf '{"path":"%s","sha256":"%s","dependencies":[%s],"variant":false}' "$1" "$hash" "$2"; }
printf '{"format":1,"packages":[%s,%s,%s]}' "$(entry a.quarn '"b.quarn","c.quarn"')" \
  "$(entry b.quarn '"c.quarn"')" "$(entry c.quarn '')" >"$out/manifest/diamond"

printf '%s' '{"name":"Panel","tag":"UI","layer":5,"active":true,"components":[{"type":"Text","text":"hi"}],"children":[{"name":"Title","active":false},{"name":"Body","layer":-1}]}' \
  >"$out/template/panel"

# Frames: the chunk count and sizes come first, then the stream.
printf '\x03\x01\x02\x05\x04\x00\x01\x00ab\x03\x00\x02\x00x\x00\x00' >"$out/frame_assembler/frames"
