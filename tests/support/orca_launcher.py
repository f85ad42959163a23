# Runs Orca with its debug file written line by line: Orca opens that file with the
# default buffering and never flushes it, so a test reading what Orca said would see
# nothing until Orca ends. Arguments are Orca's own; --debug-file names the file.
import builtins
import runpy
import sys

arguments = sys.argv[1:]
debug_file = arguments[arguments.index("--debug-file") + 1]
system_open = builtins.open


def open_line_buffered(file, mode="r", *rest, **options):
    if file == debug_file and "w" in mode:
        return system_open(file, mode, 1, **options)
    return system_open(file, mode, *rest, **options)


builtins.open = open_line_buffered
sys.argv = ["/usr/bin/orca"] + arguments
runpy.run_path("/usr/bin/orca", run_name="__main__")
