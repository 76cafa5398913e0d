"""Builds the package vexal for pip (see pyproject.toml): the extension
vexal._vexal from the core's sources, the program-folder choice and the
module's own, as CMake builds it (python/CMakeLists.txt), and the package's
Python files with the shipped program folder as vexal/data.

The extension's sources are compiled side by side, as many at once as
VEXAL_BUILD_JOBS says (build_ext's --parallel where it is given), else one
per core."""
import concurrent.futures
import os
import pathlib
import re
import shutil

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.build_py import build_py

ROOT = pathlib.Path(__file__).parent
# The one version: that of project() in CMakeLists.txt.
VERSION = re.search(r"project\(Vexal VERSION ([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)


def pybind11_include():
    try:
        import pybind11
        return pybind11.get_include()
    except ImportError:
        return "/usr/include"  # Debian's pybind11-dev


def build_jobs(parallel):
    """How many sources are compiled at once."""
    if isinstance(parallel, int) and parallel > 0:
        return parallel
    return int(os.environ.get("VEXAL_BUILD_JOBS") or os.cpu_count() or 1)


def compile_side_by_side(compiler, jobs):
    """Makes `compiler` compile the sources of one call `jobs` at a time:
    distutils compiles them in turn, and an extension is one call."""

    def compile(sources, output_dir=None, macros=None, include_dirs=None, debug=0, extra_preargs=None,
                extra_postargs=None, depends=None):
        macros, objects, extra_postargs, pp_opts, build = compiler._setup_compile(
            output_dir, macros, include_dirs, sources, depends, extra_postargs)
        cc_args = compiler._get_cc_args(pp_opts, debug, extra_preargs)
        pending = [obj for obj in objects if obj in build]
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for done in [pool.submit(compiler._compile, obj, *build[obj], cc_args, extra_postargs, pp_opts)
                         for obj in pending]:
                done.result()  # a compiler's error, raised here
        return objects

    compiler.compile = compile


class BuildExtension(build_ext):
    """Writes the header CMake generates (the version, the install layout)
    first, and compiles the sources side by side."""

    def build_extensions(self):
        compile_side_by_side(self.compiler, build_jobs(self.parallel))
        generated = pathlib.Path(self.build_temp) / "generated"
        header = (ROOT / "src/init/program_info.h.in").read_text()
        major, minor = VERSION.split(".")[:2]
        for name, value in {"PROJECT_VERSION": VERSION, "PROJECT_VERSION_MAJOR": major,
                            "PROJECT_VERSION_MINOR": minor, "VEXAL_INSTALLED_PROGRAM_FOLDER": "../share/vexal",
                            "VEXAL_INSTALLED_MODULE_FOLDER": "../lib/vexal/modules"}.items():
            header = header.replace(f"@{name}@", value)
        (generated / "init").mkdir(parents=True, exist_ok=True)
        (generated / "init/program_info.h").write_text(header)
        for extension in self.extensions:
            extension.include_dirs.append(str(generated))
        super().build_extensions()


class BuildPython(build_py):
    """The package's files, and the shipped program folder as vexal/data."""

    def run(self):
        super().run()
        target = pathlib.Path(self.build_lib) / "vexal/data"
        shutil.rmtree(target, ignore_errors=True)
        shutil.copytree(ROOT / "data", target)


SOURCES = sorted(str(p.relative_to(ROOT)) for p in (ROOT / "src/core").rglob("*.cpp"))
SOURCES += sorted(str(p.relative_to(ROOT)) for p in (ROOT / "python").glob("*.cpp"))
SOURCES += ["src/vector/batch_math.cpp", "app/common/script_json.cpp", "src/init/program_folder.cpp"]

setup(
    version=VERSION,
    packages=["vexal"],
    package_dir={"vexal": "python/vexal"},
    package_data={"vexal": ["__init__.pyi", "py.typed"]},
    ext_modules=[Extension(
        "vexal._vexal",
        sources=SOURCES,
        include_dirs=[str(ROOT / "src"), str(ROOT / "app/common"), pybind11_include()],
        define_macros=[("VEXAL_PYTHON_INSTALLED_PROGRAM_FOLDER", '"data"'),
                       ("VEXAL_PYTHON_BUILD_EXECUTABLES", '"bin"')],
        # No fused multiply-adds: the core's vector polynomials give its scalar code's bits.
        extra_compile_args=["-std=c++20", "-O2", "-fvisibility=hidden", "-ffp-contract=off"],
        libraries=["hwy"],  # Highway (Debian's libhwy-dev): the core's vector exp and log
        language="c++",
    )],
    cmdclass={"build_ext": BuildExtension, "build_py": BuildPython},
    zip_safe=False,
)
