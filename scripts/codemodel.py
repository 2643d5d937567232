"""The targets of a configured build as CMake's file API describes them.

Shared by scripts/layer-check and scripts/arch-graph.
"""

import glob
import json
import os
import re
import subprocess
import sys


class CodeModel:
    """source_dir; needs[library] = every target it needs, through all links;
    files[library] = the absolute paths of the files it lists. Libraries
    only: the executables (tests, tools, benchmarks) are left out."""

    def __init__(self, source_dir, needs, files):
        self.source_dir = source_dir
        self.needs = needs
        self.files = files


def fail(tool, message):
    print("%s: %s" % (tool, message), file=sys.stderr)
    sys.exit(2)


def read_code_model(build, tool):
    client = "client-vexa-" + tool
    query = os.path.join(build, ".cmake", "api", "v1", "query", client, "query.json")
    os.makedirs(os.path.dirname(query), exist_ok=True)
    if not os.path.exists(query):
        with open(query, "w") as f:
            json.dump({"requests": [{"kind": "codemodel", "version": 2}]}, f)
    # A fresh reply: the build's CMake files may have changed since it was made.
    run = subprocess.run(["cmake", build], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if run.returncode != 0:
        fail(tool, "cmake could not configure %s:\n%s" % (build, run.stderr))
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    indexes = sorted(glob.glob(os.path.join(reply, "index-*.json")))
    if not indexes:
        fail(tool, "no file-API reply in %s" % reply)
    with open(indexes[-1]) as f:
        index = json.load(f)
    ours = index.get("reply", {}).get(client, {}).get("query.json", {})
    models = [r for r in ours.get("responses", []) if r.get("kind") == "codemodel"]
    if not models:
        fail(tool, "CMake gave no code model for %s" % build)
    with open(os.path.join(reply, models[0]["jsonFile"])) as f:
        model = json.load(f)
    source_dir = model["paths"]["source"]
    targets = {}
    for entry in model["configurations"][0]["targets"]:
        with open(os.path.join(reply, entry["jsonFile"])) as f:
            targets[entry["id"]] = json.load(f)
    names = {tid: t["name"] for tid, t in targets.items()}
    needs, files = {}, {}
    for t in targets.values():
        if t["type"] not in ("STATIC_LIBRARY", "SHARED_LIBRARY", "MODULE_LIBRARY", "OBJECT_LIBRARY"):
            continue
        needs[t["name"]] = {names[d["id"]] for d in t.get("dependencies", []) if d["id"] in names}
        files[t["name"]] = [os.path.normpath(os.path.join(source_dir, s["path"])) for s in t.get("sources", [])]
    return CodeModel(source_dir, needs, files)


def is_windows_build(build):
    for system in glob.glob(os.path.join(build, "CMakeFiles", "*", "CMakeSystem.cmake")):
        with open(system, errors="replace") as f:
            if re.search(r'^set\(CMAKE_SYSTEM_NAME "Windows"\)', f.read(), re.M):
                return True
    return False
