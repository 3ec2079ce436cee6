# Sourced by the build scripts. Shares the compiler cache between checkouts: paths are
# hashed relative to the checkout and the working folder is left out of the hash, so a
# fresh clone in a new folder reuses what any other clone of the same sources compiled.
# The cache stays in ccache's default place. Sourced by hand, it finds the checkout itself.
export CCACHE_BASEDIR="${top:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
export CCACHE_NOHASHDIR=1
# Room for the sanitizer, ThreadSanitizer, release and fuzzing builds of a few commits at
# once: at 5 GB the cache evicted a sanitizer build while the next clone was filling it.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
