# Thin wrapper over the CMake presets. `make run` builds and starts the
# program; `make test` builds and runs every test (`make test GROUP=window`
# one group: unit, window, backend, e2e or package; docs/testing.md). `make windows` cross-builds
# the Windows program, `make test-windows` runs the Windows tests under Wine
# (`GROUP='e2e|package'` several groups), `make test-windows-checked` the
# GUI-free, window and backend ones again built with run-time checks,
# `make windows-package` makes its installer and portable .zip, `make
# bench-windows` measures its start-up under Wine.
# `make arm64` cross-builds for 64-bit Arm Linux, `make test-arm64` runs its
# GUI-free tests under qemu-user, `make test-arm64-qt` the windows' tests too,
# `make arm64-package` builds and checks the arm64 .deb.
# `make web` builds the browser program into build/web (the served folder),
# `make test-web` runs its tests under node and in headless Chromium.
# `make test-orca-web` runs the screen reader Orca against the browser build
# in Chromium and checks what it says (the Linux program's Orca case is
# e2e.linux.orca in `make test`).
# `make serve-web` serves the browser build (build/web) on
# http://localhost:8080; `make test-web-engines` runs its end-to-end tests in
# Firefox ESR and WebKitGTK; `make bench-web` measures its size, start-up and
# clicks in Chromium; `make bench-web-lighthouse` runs Lighthouse's audits on it.
# `make test-repeat` runs the end-to-end suites (Linux, Windows under Wine,
# the browser in Chromium) N times idle and N times with every core busy and
# prints the failures by case (N=8; ENGINES='chromium firefox webkit',
# SUITES='linux web'; under `taskset -c 0,1` on two cores; docs/testing.md).
# All of them install missing Debian packages first.
.PHONY: deps run test test-orca-web asan-test fuzz-smoke bench windows-deps windows test-windows windows-checked test-windows-checked windows-package bench-windows arm64-deps arm64 test-arm64 test-arm64-qt arm64-package check-reproducible web-deps web test-web serve-web web-e2e-deps test-web-engines bench-web bench-web-lighthouse test-repeat clean

JOBS ?= $(shell nproc)

deps:
	@bash scripts/install-deps.sh

build/default/build.ninja:
	cmake --preset default

run: deps build/default/build.ninja
	cmake --build --preset default --parallel $(JOBS)
	./build/default/app/kelvo_utilities

test: deps build/default/build.ninja
	cmake --build --preset default --parallel $(JOBS)
	ctest --preset default $(if $(GROUP),-L '^$(GROUP)$$')

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan --parallel $(JOBS)
	ctest --preset asan

fuzz-smoke: deps
	cmake --preset fuzz
	cmake --build --preset fuzz --parallel $(JOBS)
	bash scripts/fuzz-smoke.sh build/fuzz

bench: deps
	cmake --preset bench
	cmake --build --preset bench --parallel $(JOBS)
	bash scripts/run-benchmarks.sh build/bench

windows-deps:
	@bash scripts/install-deps.sh scripts/windows-packages.txt

# Configured every time: cheap, and it picks up changes to the preset.
windows: windows-deps
	cmake --preset mingw
	cmake --build --preset mingw --parallel $(JOBS)

# A test that fails under Wine runs again, up to three times in all (the
# preset's repeat): Wine itself now and then fails to start a program or a
# fresh prefix under a locale other than the session's; a real fault fails
# every time.
test-windows: windows
	bash scripts/wine-session.sh ctest --preset mingw $(if $(GROUP),-L '^($(GROUP))$$')

# The same program and tests built with run-time checks: undefined behaviour
# traps, libstdc++'s assertions, the stack protector (build/mingw-checked).
# Its GUI-free, window and backend tests run under Wine with Wine's heap
# checking on; a heap report fails the test (docs/windows.md).
windows-checked: windows-deps
	cmake --preset mingw-checked
	cmake --build --preset mingw-checked --parallel $(JOBS)

test-windows-checked: windows-checked
	bash scripts/wine-session.sh ctest --preset mingw-checked $(if $(GROUP),-L '^($(GROUP))$$')

# The installer and the portable .zip, in build/mingw beside the program.
# Signed when given SIGN_PKCS12=<file.p12> SIGN_PASSWORD_FILE=<file>, and
# timestamped with SIGN_TIMESTAMP_URL=<url> (docs/windows.md#signing).
sign_path = $(if $(1),$(abspath $(1)))
windows-package: windows
	rm -f build/mingw/kelvo-utilities-*-win64.exe build/mingw/kelvo-utilities-*-win64.zip
	cd build/mingw && SIGN_PKCS12='$(call sign_path,$(SIGN_PKCS12))' \
	  SIGN_PASSWORD_FILE='$(call sign_path,$(SIGN_PASSWORD_FILE))' \
	  SIGN_TIMESTAMP_URL='$(SIGN_TIMESTAMP_URL)' cpack

# Start-up time and memory of the Windows program under Wine beside a minimal
# Win32 window, timed by the host's map probe from the bench build.
bench-windows: deps windows-deps
	cmake --preset bench
	cmake --build --preset bench --target map_probe
	cmake --preset mingw-bench
	cmake --build --preset mingw-bench --parallel $(JOBS)
	bash bench/startup_wine.sh

arm64-deps:
	@bash scripts/install-deps.sh scripts/debian-packages.txt scripts/arm64-packages.txt

# Configured every time, like the Windows build.
arm64: arm64-deps
	cmake --preset arm64
	cmake --build --preset arm64 --parallel $(JOBS)

test-arm64: arm64
	ctest --preset arm64

# The windows too, with Qt for arm64 from Debian multiarch, their tests on
# Qt's offscreen platform under qemu-user.
test-arm64-qt: arm64-deps
	@bash scripts/install-deps.sh scripts/arm64-qt-packages.txt
	cmake --preset arm64-qt
	cmake --build --preset arm64-qt --parallel $(JOBS)
	ctest --preset arm64-qt

# The arm64 Debian package, built and checked unpacked like the host's.
arm64-package: arm64-deps
	bash scripts/check-deb.sh build/arm64-release arm64-release

# Builds the last commit's downloads twice, from two clones, and compares
# them byte for byte (scripts/check-reproducible.sh).
check-reproducible:
	bash scripts/check-reproducible.sh

web-deps:
	@bash scripts/install-deps.sh scripts/web-packages.txt

# The served folder: KELVO_WEB_SITE_DIR of the web preset.
WEB_SITE := build/web

# Configured every time, like the Windows build.
web: web-deps
	cmake --preset web
	cmake --build --preset web --parallel $(JOBS) --target kelvo_web_files

test-web: web web-e2e-deps
	cmake --build --preset web --parallel $(JOBS)
	ctest --preset web $(if $(GROUP),-L '^$(GROUP)$$')

# The browser build's folder, as any static host would serve it.
test-orca-web: web
	bash scripts/e2e-session.sh --wm --timeout 280 -- /usr/bin/python3 -B tests/e2e/linux/run_orca_web.py --site $(WEB_SITE) --artifacts build/web-orca

serve-web: web
	node scripts/serve-web.mjs $(WEB_SITE) 8080

# The end-to-end tests' browsers, drivers and accessibility checker.
web-e2e-deps:
	@bash scripts/install-deps.sh scripts/web-e2e-packages.txt
	@[ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund

# The browser end-to-end suite in the other two engines (Chromium runs in
# make test-web): Firefox ESR, and WebKitGTK on a virtual X server.
test-web-engines: web web-e2e-deps
	node tests/e2e/web/run.mjs --engine firefox --site $(WEB_SITE)
	bash scripts/e2e-session.sh --timeout 900 -- node tests/e2e/web/run.mjs --engine webkit --site $(WEB_SITE)

bench-web: web web-e2e-deps
	node bench/web/size.mjs $(WEB_SITE)
	node bench/web/startup.mjs $(WEB_SITE)
	node bench/web/click.mjs $(WEB_SITE)

# Lighthouse in a package of its own (bench/web/lighthouse), pinned, so that
# the tests' tools and CI do not install it. LIGHTHOUSE_OUT=<folder> keeps
# the reports.
LIGHTHOUSE := bench/web/lighthouse
bench-web-lighthouse: web web-e2e-deps
	@[ $(LIGHTHOUSE)/node_modules/.package-lock.json -nt $(LIGHTHOUSE)/package-lock.json ] || \
	  (cd $(LIGHTHOUSE) && npm ci --no-audit --no-fund)
	node bench/web/lighthouse.mjs $(WEB_SITE) $(if $(LIGHTHOUSE_OUT),--out $(LIGHTHOUSE_OUT))

# Not part of CI: the end-to-end suites again and again, idle and loaded
# (scripts/repeat-e2e.sh). Builds what the suites chosen need first.
N ?= 8
SUITES ?= linux windows web
ENGINES ?= chromium
test-repeat: deps build/default/build.ninja
	@bash scripts/install-deps.sh scripts/repeat-packages.txt
	$(if $(filter linux,$(SUITES)),cmake --build --preset default --parallel $(JOBS))
	$(if $(filter windows,$(SUITES)),$(MAKE) windows JOBS=$(JOBS))
	$(if $(filter web,$(SUITES)),$(MAKE) web web-e2e-deps JOBS=$(JOBS) && cmake --build --preset web --parallel $(JOBS))
	N='$(N)' SUITES='$(SUITES)' ENGINES='$(ENGINES)' bash scripts/repeat-e2e.sh

clean:
	rm -rf build
