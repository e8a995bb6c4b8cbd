#!/usr/bin/env bash
# Builds the record-reader fuzz target with clang (libFuzzer, ASan, UBSan) into the build
# folder and runs it for a bounded time over the seed corpus.
#   run_fuzz.sh <source dir> <build dir> [seconds]
# Exits 77 (reported as skipped) when clang is not installed.
set -euo pipefail

src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
seconds=${3:-15}

if ! command -v clang++ >/dev/null 2>&1; then
    echo "clang++ is not installed: fuzzing skipped"
    exit 77
fi

out="$build/fuzz"
mkdir -p "$out/corpus"
binary="$out/record_fuzzer"

app="$src/src/app"
sources=(
    "$src/tests/fuzz/record_fuzzer.cpp"
    "$app/core/services/api/api_config.cpp"
    "$app/core/services/api/chat.cpp"
    "$app/core/services/api/message.cpp"
    "$app/core/services/api/message_content.cpp"
    "$app/core/services/api/message_parts.cpp"
    "$app/core/services/api/record_fields.cpp"
    "$app/core/services/api/system_settings.cpp"
    "$app/core/services/api/user.cpp"
    "$app/core/services/api/ws_message.cpp"
    "$app/core/utils/civil_time.cpp"
    "$app/core/utils/json/json_fields.cpp"
    "$app/core/utils/json/json_parse.cpp"
    "$app/core/utils/json/json_write.cpp"
    "$app/core/utils/local_zone.cpp"
    "$app/core/utils/qtimer_scheduler.cpp"
    "$app/core/utils/scheduler.cpp"
    "$app/core/utils/timestamp.cpp"
    "$app/features/wallet/models/money.cpp"
    "$app/features/wallet/models/recharge_method.cpp"
    "$app/features/wallet/models/red_packet_info.cpp"
    "$app/features/wallet/models/transaction.cpp"
    "$app/features/wallet/models/transfer_info.cpp"
    "$app/features/wallet/models/wallet_body_id.cpp"
    "$app/features/wallet/models/wallet_enums.cpp"
    "$app/features/wallet/models/wallet_fields.cpp"
    "$app/features/wallet/models/wallet_info.cpp"
    "$app/features/wallet/models/wallet_settings.cpp"
    "$app/features/wallet/models/wallet_time.cpp"
    "$app/features/wallet/models/withdraw_method.cpp"
)

# Rebuild only when a source or header under the compiled folders is newer than the binary.
stale=1
if [ -x "$binary" ]; then
    newer=$(find "$src/tests/fuzz" "$app/core/services/api" "$app/core/utils" "$app/features/wallet/models" \
        \( -name '*.cpp' -o -name '*.h' \) -newer "$binary" -print -quit)
    [ -z "$newer" ] && stale=0
fi

if [ "$stale" -eq 1 ]; then
    moc=$(pkg-config --variable=libexecdir Qt6Core)/moc
    "$moc" "$app/core/utils/qtimer_scheduler.h" -o "$out/moc_qtimer_scheduler.cpp"
    sources+=("$out/moc_qtimer_scheduler.cpp")
    # One compile per file, side by side, through ccache when it is there (paths relative to
    # the sources, as the main build has them, so another clone finds them): one compiler
    # for all the files took a minute and a half on one core, at the end of the test run.
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(env CCACHE_BASEDIR="$src" CCACHE_INODECACHE=true ccache)
    fi
    flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer -ffile-prefix-map="$src"=.
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
        -Wall -Wextra -Wno-unused-parameter
        -I"$app" -I"$build/generated" -I/usr/include/qcoro6 -I/usr/include/qcoro6/qcoro -I/usr/include/qcoro6/QCoro
        $(pkg-config --cflags Qt6Core))
    mkdir -p "$out/objects"
    compile() { "${launcher[@]}" clang++ "${flags[@]}" -c "$1" -o "$2"; }
    objects=()
    status=0
    for source in "${sources[@]}"; do
        object="$out/objects/$(basename "${source%.cpp}").o"
        objects+=("$object")
        compile "$source" "$object" &
        while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || status=1; done
    done
    while [ "$(jobs -rp | wc -l)" -gt 0 ]; do wait -n || status=1; done
    [ "$status" -eq 0 ] || { echo "the fuzz target did not compile"; exit 1; }
    # shellcheck disable=SC2046
    clang++ -fsanitize=fuzzer,address,undefined "${objects[@]}" $(pkg-config --libs Qt6Core) -lboost_json \
        -o "$binary.tmp"
    mv "$binary.tmp" "$binary"
fi

# New inputs go to the build folder's corpus; the seeds in the source tree are only read.
export TZ=${TZ:-Asia/Shanghai}
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$out/corpus" "$src/tests/fuzz/corpus"
