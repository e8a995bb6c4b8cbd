#!/usr/bin/env python3
"""Writes src/app/startup_order.ld: the linker script that places the app library's code used
by a start together, ahead of the rest.

The kernel maps a library's pages around each one a process touches, so the 1.3 MB of code a
start to the sign-in page runs, spread over 22 MB, left 6.5 MB of it resident. Grouped, a start
pages in little more than what it runs, and takes fewer page faults doing so.

What a start runs is recorded by running bench_memory (a start to the sign-in page, and one
signed in to 10,000 chats) with the client under callgrind. Run it after start-up paths
changed, on a release build configured with -DLANMERE_STARTUP_ORDER=OFF (callgrind names no
function in the placed sections); a name that no longer exists is passed over by the linker,
and code not listed is only placed with the rest, so a stale list costs memory, never
correctness.

    cmake --preset release -B build/profile -DLANMERE_STARTUP_ORDER=OFF
    cmake --build build/profile --target lanmere bench_memory
    scripts/startup_order.py build/profile/bin
"""

import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUTPUT = os.path.join(ROOT, 'src', 'app', 'startup_order.ld')
QML_UNIT = re.compile(r'^_ZNK?21QmlCacheGeneratedCode(\d+)')


def record(bin_dir, work):
    client = os.path.join(work, 'lanmere')
    with open(client, 'w') as wrapper:
        wrapper.write('#!/bin/sh\nexec valgrind --tool=callgrind --demangle=no --dump-line=no '
                      f'--callgrind-out-file={work}/profile.%p "{bin_dir}/lanmere" "$@" 2>>{work}/valgrind.log\n')
    os.chmod(client, 0o755)
    bench = os.path.join(bin_dir, 'bench_memory')
    try:
        subprocess.run([bench, work], check=True, timeout=1800, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    except (OSError, subprocess.SubprocessError) as error:
        sys.exit('startup_order: %s did not complete (%s)' % (bench, error))
    return [os.path.join(work, name) for name in sorted(os.listdir(work)) if name.startswith('profile.')]


def functions_run(profile, library):
    """The functions of `library` that ran, from one callgrind profile."""
    objects, functions, current, run = {}, {}, None, set()
    entry = re.compile(r'^(c?(?:ob|fn))=\((\d+)\)(?: (.*))?$')
    with open(profile, errors='replace') as lines:
        for line in lines:
            match = entry.match(line.rstrip('\n'))
            if not match:
                continue
            kind, key, name = match.groups()
            names = objects if kind.endswith('ob') else functions
            if name:
                names[key] = name
            if kind == 'ob':
                current = names[key]
            elif kind == 'fn' and current == library and not names[key].startswith('0x'):
                # callgrind marks recursion levels as name'2
                run.add(re.sub(r"'\d+$", '', names[key]))
    return run


def main():
    bin_dir = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build', 'release', 'bin'))
    library = os.path.join(bin_dir, 'libapp.so')
    if not os.path.isfile(library):
        sys.exit('startup_order: no %s; build the release targets lanmere and bench_memory first' % library)
    if not shutil.which('valgrind'):
        sys.exit('startup_order: valgrind is needed')
    headers = subprocess.run(['readelf', '-SW', library], capture_output=True, text=True, check=True).stdout
    if '.text.startup_path' in headers:
        sys.exit('startup_order: %s is linked in start-up order; profile a build with -DLANMERE_STARTUP_ORDER=OFF' % library)
    with tempfile.TemporaryDirectory() as work:
        profiles = record(bin_dir, work)
        runs = [functions_run(profile, library) for profile in profiles]
    runs = [run for run in runs if run]
    if not runs:
        sys.exit('startup_order: no profile named the app library')

    # Most shared first: what every start runs, then what fewer starts reach, those reached by
    # the same starts together (a start to the sign-in page then pages in none of the code that
    # only a signed-in start runs). Static initialisers are grouped by the linker already.
    reached = collections.defaultdict(list)
    for index, run in enumerate(runs):
        for name in run:
            reached[name].append(index)
    names = sorted((name for name in reached if not name.startswith('_GLOBAL__sub_I_')),
                   key=lambda name: (-len(reached[name]), reached[name], name))
    # The compiled views that ran, in the same order: their compiled units are read with them.
    units = list(dict.fromkeys('_ZN21QmlCacheGeneratedCode' + match.group(1) + name[match.end():match.end() + int(match.group(1))]
                               for name in names for match in [QML_UNIT.match(name)] if match))

    # A complete-object constructor or destructor (C1, D1) is an alias of the base-object one
    # (C2, D2), and its code sits in the section named after that one.
    sections = []
    for name in names:
        sections.append(name)
        base = re.sub(r'([CD])1(?=[EI])', r'\g<1>2', name)
        if base != name:
            sections.append(base)

    with open(OUTPUT, 'w') as script:
        script.write('/* Generated by scripts/startup_order.py from %d starts; see there. */\n' % len(runs))
        script.write('SECTIONS\n{\n  .text.startup_path :\n  {\n')
        script.writelines('    *(.text.%s)\n' % name for name in sections)
        script.write('  }\n}\nINSERT BEFORE .text;\n\n')
        script.write('SECTIONS\n{\n  .rodata.startup_path :\n  {\n')
        # Each resource lookup walks every resource tree.
        script.write('    *(.rodata._ZL16qt_resource_name)\n    *(.rodata._ZL18qt_resource_struct)\n')
        script.writelines('    *(.rodata.%s7qmlDataE)\n' % unit for unit in units)
        script.write('  }\n}\nINSERT BEFORE .rodata;\n')
    print('startup_order: %d functions and %d compiled views from %d starts' % (len(names), len(units), len(runs)))


if __name__ == '__main__':
    main()
