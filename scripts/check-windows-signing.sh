#!/usr/bin/env bash
# Tests the Windows signing step with a throwaway certificate. Makes a
# code-signing CA and a certificate from it with openssl (keys in a private
# scratch folder, removed at the end, never shown), packs the built program
# signed (cpack with SIGN_PKCS12 and SIGN_PASSWORD_FILE, as `make
# windows-package` runs it, into a folder of its own), then checks with
# `osslsigncode verify` against that CA: the installer, the program in the
# .zip, and the program and uninstaller as the installer writes them out
# (installed silently under Wine). A copy with one byte changed must fail
# the check, and the password must appear nowhere in cpack's output.
# Usage: scripts/check-windows-signing.sh [build-dir]   (default: build/mingw,
# after `make windows`)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/mingw}
fail() { echo "check-windows-signing: $*" >&2; exit 1; }
[[ -f $build/CMakeCache.txt && -f $build/CPackConfig.cmake ]] || fail "no Windows build in $build: run make windows"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")

work=$(mktemp -d /tmp/kelvo-signing.XXXXXX)
trap 'rm -rf "$work"' EXIT
keys=$work/keys

make_certificate() (
  umask 077
  mkdir -p "$keys"
  openssl req -x509 -newkey rsa:3072 -nodes -keyout "$keys/ca.key" -out "$keys/ca.pem" -days 2 \
    -subj "/CN=Kelvo throwaway test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    2>/dev/null
  openssl req -new -newkey rsa:3072 -nodes -keyout "$keys/signer.key" -out "$keys/signer.csr" \
    -subj "/CN=Kelvo throwaway test signer" 2>/dev/null
  printf '%s\n' "basicConstraints=critical,CA:FALSE" "keyUsage=critical,digitalSignature" \
    "extendedKeyUsage=codeSigning" "subjectKeyIdentifier=hash" "authorityKeyIdentifier=keyid" \
    >"$keys/signer.ext"
  openssl x509 -req -in "$keys/signer.csr" -CA "$keys/ca.pem" -CAkey "$keys/ca.key" \
    -CAcreateserial -days 2 -extfile "$keys/signer.ext" -out "$keys/signer.pem" 2>/dev/null
  head -c 24 /dev/urandom | base64 >"$keys/password"
  openssl pkcs12 -export -inkey "$keys/signer.key" -in "$keys/signer.pem" -certfile "$keys/ca.pem" \
    -out "$keys/signer.p12" -passout "file:$keys/password"
  rm -f "$keys/signer.key" "$keys/ca.key"
)

# Checks one file's signature against the throwaway CA.
verify() {
  local file=$1 log
  log=$work/verify-$(basename "$file").log
  if ! osslsigncode verify -CAfile "$keys/ca.pem" -in "$file" >"$log" 2>&1; then
    cat "$log" >&2
    fail "$(basename "$file") is not signed by the throwaway certificate"
  fi
  grep -q 'Subject: /CN=Kelvo throwaway test signer' "$log" || fail "$(basename "$file"): another signer"
  grep -q '^Signature verification: ok' "$log" || fail "$(basename "$file"): not verified"
  echo "check-windows-signing: $(basename "$file"): signature verified"
}

# A copy with one byte changed in the middle (in its code or its packed
# data) must fail the check.
verify_fails_when_changed() {
  local file=$1 copy offset byte
  copy=$work/changed-$(basename "$file")
  cp "$file" "$copy"
  offset=$(($(stat -c %s "$copy") / 2))
  byte=$(od -An -tu1 -j "$offset" -N 1 "$copy" | tr -d ' ')
  printf "\\x$(printf %02x $((byte ^ 1)))" | dd of="$copy" bs=1 seek="$offset" conv=notrunc status=none
  if osslsigncode verify -CAfile "$keys/ca.pem" -in "$copy" >"$copy.log" 2>&1; then
    fail "$(basename "$file") with byte $offset changed still passes the check"
  fi
  grep -q 'MISMATCH' "$copy.log" || fail "$(basename "$file") changed: no digest mismatch reported"
  echo "check-windows-signing: $(basename "$file") with one byte changed: rejected (digest mismatch)"
}

make_certificate
echo "== signed packages"
out=$work/packages
(cd "$build" && SIGN_PKCS12=$keys/signer.p12 SIGN_PASSWORD_FILE=$keys/password SIGN_TIMESTAMP_URL= \
  cpack -B "$out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
grep -F 'sign-windows: signed' "$work/cpack.log"
if grep -qF -f "$keys/password" "$work/cpack.log"; then
  fail "the password appears in cpack's output"
fi
installer=$out/kelvo-utilities-$version-win64.exe
zip=$out/kelvo-utilities-$version-win64.zip

verify "$installer"
mkdir -p "$work/zip"
unzip -q "$zip" -d "$work/zip"
verify "$work/zip/kelvo_utilities.exe"

echo "== installed under Wine"
KELVO_WINE_SESSION_TIMEOUT=600 bash scripts/wine-session.sh \
  bash tests/package/windows/install_silently.sh "$installer" "$work/installed"
verify "$work/installed/kelvo_utilities.exe"
verify "$work/installed/Uninstall.exe"

verify_fails_when_changed "$installer"
verify_fails_when_changed "$work/installed/kelvo_utilities.exe"
echo "check-windows-signing: the installer, the uninstaller it writes and the program are signed"
