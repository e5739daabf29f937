"""The build of the Python package: the plug-in built by CMake (the project's own build, Release,
without tests) and put beside the module, where the module looks first after IF97_OMBRIX_PLUGIN.
The metadata is in pyproject.toml."""
import os
import shutil
import subprocess
import sys

from setuptools import setup
from setuptools.command.build_py import build_py
from setuptools.dist import Distribution

ROOT = os.path.dirname(os.path.abspath(__file__))


class build_with_plugin(build_py):
    def run(self):
        super().run()
        build = os.path.join(ROOT, "build-python", "cmake")
        subprocess.run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DIF97_BUILD_TESTS=OFF"],
                       check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL", str(os.cpu_count() or 2))
        subprocess.run(["cmake", "--build", build, "--target", "if97_ombrix", "-j", jobs], check=True)
        name = "if97_ombrix.dll" if sys.platform == "win32" else "if97_ombrix.so"
        target = os.path.join(self.build_lib, "if97_ombrix")
        os.makedirs(target, exist_ok=True)
        shutil.copy2(os.path.join(build, "bin", name), os.path.join(target, name))


class with_binary(Distribution):
    """A wheel of this platform: it carries the compiled plug-in."""

    def has_ext_modules(self):
        return True


setup(cmdclass={"build_py": build_with_plugin}, distclass=with_binary)
