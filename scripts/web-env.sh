# Sourced by the web scripts (web-deps, build-web, serve-web, test): where the wasm dependencies
# and emscripten's writable cache live, and what emscripten's tools need to run.
#   PA_WEB_CACHE   the cache folder, outside the source tree so that every clone and every CI
#                  run on this machine shares it (default ~/.cache/pocket-arena)

PA_WEB_CACHE="${PA_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pocket-arena}"

# The installed node may not be Debian's; emscripten's link needs the JavaScript modules
# Debian ships for it.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# Emscripten's version, as its first line names it: "emcc (...) 3.1.6 (...)". The whole output is
# read before the first line is taken: a reader that stops early (head) closes the pipe while emcc
# may still be writing (it writes in pieces when Python is unbuffered), emcc dies of the closed
# pipe and, under pipefail, the caller stops without a word.
pa_emcc_version() {
  local out
  if ! out="$(emcc --version 2>/dev/null)"; then
    echo "web: 'emcc --version' failed; is emscripten installed (scripts/bootstrap web)?" >&2
    return 1
  fi
  out="${out%%$'\n'*}"
  sed -E 's/^emcc \([^)]*\) ([^ ]+).*/\1/' <<<"$out"
}

# Debian's emscripten keeps its prebuilt system libraries under /usr, where a build cannot
# write; every web build works on its own copy, made once per emscripten version.
pa_web_em_cache() {
  local version
  version="$(pa_emcc_version)"
  export EM_CACHE="$PA_WEB_CACHE/emscripten-cache/$version"
  if [ ! -f "$EM_CACHE/.copied" ]; then
    echo "web: copying emscripten's cache to $EM_CACHE"
    rm -rf "$EM_CACHE.partial"
    mkdir -p "$(dirname "$EM_CACHE")"
    cp -a /usr/share/emscripten/cache "$EM_CACHE.partial"
    rm -f "$EM_CACHE.partial/cache.lock"
    rm -rf "$EM_CACHE"
    mv "$EM_CACHE.partial" "$EM_CACHE"
    touch "$EM_CACHE/.copied"
  fi
}

# Parallel jobs: -j N or JOBS, else every core.
pa_web_jobs() {
  echo "${JOBS:-$(nproc)}"
}
