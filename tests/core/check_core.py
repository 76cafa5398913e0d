#!/usr/bin/env python3
"""Checks the layers of the library from its include lines and method tests.

1. A file of src/core/ includes only other files of src/core/ ("core/...")
   and headers of the C++ standard library (and the POSIX headers that reading
   files needs).
2. No code outside the method table and the procedures that the calculator's
   MACMethod drives compares a method with a constant: everything else walks
   the method table or asks a model.

Prints each offence with its file and line; exit code 1 when there is one.
"""
import pathlib
import re
import sys

STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset cassert cctype cerrno cfenv cfloat charconv chrono cinttypes climits
clocale cmath codecvt compare complex concepts condition_variable coroutine csetjmp csignal cstdarg cstddef cstdint
cstdio cstdlib cstring ctime cuchar cwchar cwctype deque exception execution expected filesystem format forward_list
fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list locale map
memory memory_resource mutex new numbers numeric optional ostream queue random ranges ratio regex scoped_allocator
semaphore set shared_mutex source_location span sstream stack stdexcept stop_token streambuf string string_view
syncstream system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray
variant vector version
""".split())
# The C library's POSIX headers, which reading files safely needs (no FIFO or
# device is opened as a data file), and the processors the pool may use.
POSIX_HEADERS = {"fcntl.h", "sched.h", "signal.h", "sys/stat.h", "unistd.h"}

# Where a method may be compared with a constant: the method table's own
# files, and the procedures that MACMethod drives (they dispatch on it as
# specified).
METHOD_DISPATCH_ALLOWED = {
    "src/core/absorb/methods.h",
    "src/core/absorb/method_tables.cpp",
    "src/core/absorb/method_files.cpp",
    "src/calc/request.cpp",
    "src/calc/method_data.cpp",
    "src/calc/main_form.cpp",
}
METHOD_COMPARISON = re.compile(
    r"(==|!=)\s*(MacMethod::k|kMACMethod)|(MacMethod::k\w+|kMACMethod\w+)\s*(==|!=)|case\s+(MacMethod::|kMACMethod)"
    r"|MACMethod\s*(==|!=)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def core_offences(root):
    for path in sorted((root / "src" / "core").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        for number, line in enumerate(path.read_text().splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, header = match.groups()
            if kind == '"' and header.startswith("core/") and (root / "src" / header).is_file():
                continue
            if kind == "<" and (header in STANDARD_HEADERS or header in POSIX_HEADERS):
                continue
            closing = ">" if kind == "<" else '"'
            yield f"{path.relative_to(root)}:{number}: the core includes {kind}{header}{closing}"


def dispatch_offences(root):
    for folder in ("src", "app", "python", "bench", "fuzz"):
        for path in sorted((root / folder).rglob("*")):
            relative = path.relative_to(root).as_posix()
            if path.suffix not in (".h", ".cpp") or relative in METHOD_DISPATCH_ALLOWED:
                continue
            if relative.startswith("src/absorb/"):
                continue  # AbsorbGetMAC, AbsorbGetMAC30, AbsorbGetMACJTA and their loaders
            for number, line in enumerate(path.read_text().splitlines(), 1):
                if METHOD_COMPARISON.search(line):
                    yield f"{relative}:{number}: compares a method with a constant: {line.strip()}"


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2]
    offences = list(core_offences(root)) + list(dispatch_offences(root))
    for offence in offences:
        print(offence)
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
