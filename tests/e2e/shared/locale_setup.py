"""Makes the de_DE.UTF-8 locale (decimal comma) available to the program
under test: installed system-wide as root, with sudo when that works
without a password, or else compiled into a private folder for LOCPATH."""
import os
import subprocess

NAME = "de_DE.UTF-8"


def _installed():
    listing = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
    return any(line.lower().replace("-", "") == "de_de.utf8" for line in listing.split())


def _run(command):
    try:
        subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    except (OSError, subprocess.TimeoutExpired):
        pass


def german_locale_env(private_dir):
    """The environment that selects de_DE.UTF-8, or None when the locale is
    neither installed nor can be made. localedef's status is not trusted
    (it fails on mere warnings): the result is looked for instead."""
    command = ["localedef", "-i", "de_DE", "-f", "UTF-8", NAME]
    if not _installed():
        if os.geteuid() == 0:
            _run(command)
        else:
            _run(["sudo", "-n", *command])
    env = {"LC_ALL": NAME, "LANG": NAME}
    if _installed():
        return env
    os.makedirs(private_dir, exist_ok=True)
    _run(["localedef", "-i", "de_DE", "-f", "UTF-8", os.path.join(private_dir, NAME)])
    if os.path.isdir(os.path.join(private_dir, NAME)):
        return dict(env, LOCPATH=private_dir)
    return None
