#!/usr/bin/env bash
# check-gate.sh <runner> <document>: the document's warning must fail its test
# function (and the run) while its clean test function passes.
set -u
runner=$1 document=$2
expected=$(sed -n 's|^// Expect: ||p' "$document")
output=$("$runner" -input "$document" 2>&1)
status=$?
fail() { echo "$output"; echo "check-gate: $1" >&2; exit 1; }
[ -n "$expected" ] || fail "the document names no expected warning"
[ $status -ne 0 ] || fail "the run passed despite the warning"
grep -q "PASS   : .*::test_clean()" <<<"$output" || fail "the clean function did not pass"
grep -q "FAIL!  : .*::test_warns()" <<<"$output" || fail "the warning did not fail its function"
grep -qF -- "$expected" <<<"$output" || fail "the warning text \"$expected\" was not reported"
echo "check-gate: the warning failed its function as it should"
