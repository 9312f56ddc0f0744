# The commands people use: `make run`, `make test`, `make bench`.
# `make run` builds only what it runs (the game and its runtime folder);
# `make build` builds every program in the release build (CI runs it): the
# game, the headless runner, tools and benchmarks; the test build compiles and
# runs the test programs.
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CTEST_ARGS ?=
# Rebuilds after a small change, or in a second checkout, reuse compiled objects.
LAUNCHER = $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
PACKAGES = cmake ninja-build g++ make pkg-config ccache libsdl2-dev libfreetype-dev libfontconfig-dev \
           libpng-dev libjpeg-dev zlib1g-dev fonts-ipafont-gothic xvfb xauth xdotool python3
SUDO     = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

FUZZ_PACKAGES = clang libclang-rt-14-dev
FUZZ_SECONDS ?= 600

.PHONY: deps run game build test bench fuzz tsan clean
RELEASE  = build/release
# Targets of `make run`: the game; it brings its runtime folder.
RUN_TARGETS = korimaru2

# The shell words that install whichever of the packages $(1) are missing:
# one dpkg-query asks for all of them, so that with nothing missing the check
# costs next to nothing.
install_missing = installed=" $$(dpkg-query -W -f='$${Status} $${Package}\n' $(1) 2>/dev/null | \
	  sed -n 's/^install ok installed //p' | tr '\n' ' ')"; \
	missing=$$(for p in $(1); do case "$$installed" in *" $$p "*) ;; *) echo $$p ;; esac; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

# Installs whatever Debian packages are missing.
deps:
	@$(call install_missing,$(PACKAGES))

# The release tree is built by Ninja: with nothing changed it finds so in a
# few hundredths of a second where make's walk over the targets takes
# seconds, and a second `make run` starts the game at once. A tree another
# generator made (an older checkout's) is configured anew.
RELEASE_OPTIONS = -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORI_RUNTIME_DIR=$(CURDIR)/build/game -DKORI_TEST_PROGRAMS=OFF $(LAUNCHER)
drop_other_tree = grep -qsx 'CMAKE_GENERATOR:INTERNAL=Ninja' $(RELEASE)/CMakeCache.txt || rm -rf $(RELEASE)/CMakeCache.txt $(RELEASE)/CMakeFiles

build: deps
	@$(drop_other_tree)
	cmake -S . -B $(RELEASE) $(RELEASE_OPTIONS)
	cmake --build $(RELEASE) -j $(JOBS)

# Configured once; `cmake --build` configures again by itself when a
# CMakeLists.txt or a globbed folder changes.
game: deps
	@$(drop_other_tree); [ -f $(RELEASE)/CMakeCache.txt ] || cmake -S . -B $(RELEASE) $(RELEASE_OPTIONS)
	cmake --build $(RELEASE) -j $(JOBS) --target $(RUN_TARGETS)

run: game
	cd build/game && ./korimaru2

test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKORI_SANITIZE=ON $(LAUNCHER)
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) $(CTEST_ARGS)

# The waits' cost in the real window is measured on a fresh runtime folder of
# its own: the player's build/game, saves and history, is never touched.
BENCH_GAME = build/bench_game
# The continue after a month never saved is timed in played folders of its
# own (some 13 GB, made once and kept there, and 8 GB more while it runs);
# KORI_BASE_GAME, a headless runner of another build (say the last
# release's), runs beside this one.
BENCH_CONTINUE = build/bench_continue
KORI_BASE_GAME ?=
# The history journal's figures beside another release build, BASE (say
# OTHER/build/release): its saves, continues, writes, new game and start-ups
# over a big undo/, the builds in turn; skipped when BASE is not given. Its
# start-up folders (some 2 GB) stay in build/bench_journal/.
BENCH_JOURNAL = build/bench_journal
BASE ?=
bench: build
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] || continue; echo "== $$b"; (cd build/game && KORI_SOURCE_DIR=$(CURDIR) $(CURDIR)/$$b) || echo "!! $$b exited with $$?"; done
	@rm -rf $(BENCH_GAME) && cmake -DSRC=$(CURDIR)/assets -DDST=$(CURDIR)/$(BENCH_GAME) -P cmake/layout_runtime.cmake && \
	  cp build/game/korimaru2 $(BENCH_GAME)/ && echo "== bench/idle_cpu.sh" && \
	  KORI_SOURCE_DIR=$(CURDIR) KORI_GAME=$(CURDIR)/$(BENCH_GAME)/korimaru2 KORI_RUNTIME_DIR=$(CURDIR)/$(BENCH_GAME) \
	  SDL_LIVE_VIEW=$(CURDIR)/$(RELEASE)/sdl_live_view bash bench/idle_cpu.sh || echo "!! bench/idle_cpu.sh exited with $$?"
	@echo "== bench/continue_after_play.sh" && \
	  KORI_SOURCE_DIR=$(CURDIR) KORI_GAME_A=$(KORI_BASE_GAME) KORI_GAME_B=$(CURDIR)/$(RELEASE)/korimaru2-headless \
	  CONTINUE_WORK=$(CURDIR)/$(BENCH_CONTINUE) bash bench/continue_after_play.sh || echo "!! bench/continue_after_play.sh exited with $$?"
	@echo "== bench/journal_side_by_side.sh" && \
	  BASE='$(BASE)' NEW=$(CURDIR)/$(RELEASE) JOURNAL_WORK=$(CURDIR)/$(BENCH_JOURNAL) CONTINUE_WORK=$(CURDIR)/$(BENCH_CONTINUE) \
	  bash bench/journal_side_by_side.sh || echo "!! bench/journal_side_by_side.sh exited with $$?"

# Each harness of tests/fuzz runs FUZZ_SECONDS (10 minutes) under libFuzzer,
# starting from its corpus; new inputs it finds stay in build/fuzz/corpus.
# Paths are absolute: the harnesses work in a folder of their own. The save
# set's inputs are patches of 12 bytes: up to 16 of them from the start.
# Leaks are not looked for (ASAN_OPTIONS): libFuzzer is told so too, or it
# runs again each input that ends with more blocks allocated than freed.
# Every other sanitizer report stops the run with its input kept
# (-fno-sanitize-recover in the build, halt_on_error here).
fuzz: deps
	@$(call install_missing,$(FUZZ_PACKAGES))
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORI_FUZZ=ON -DKORI_WERROR=OFF
	cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@for src in tests/fuzz/fuzz_*.cpp; do \
	  name=$$(basename $$src .cpp); \
	  mkdir -p build/fuzz/corpus/$$name; cp -n tests/fuzz/corpus/$$name/* build/fuzz/corpus/$$name/ 2>/dev/null; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  KORI_SOURCE_DIR=$(CURDIR) KORI_TEST_NO_SYNC=1 ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    build/fuzz/$$name $$( [ $$name = fuzz_save_set ] && echo -max_len=192 -len_control=0 ) -max_total_time=$(FUZZ_SECONDS) -detect_leaks=0 -timeout=600 -rss_limit_mb=8192 -print_final_stats=1 \
	    -artifact_prefix=$(CURDIR)/build/fuzz/ $(CURDIR)/build/fuzz/corpus/$$name || exit 1; \
	done

# The tests of the places with threads (the world tables' background mapping,
# the load's background read), built with ThreadSanitizer: a data race fails
# them.
tsan: deps
	cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DKORI_TSAN=ON $(LAUNCHER)
	cmake --build build/tsan -j $(JOBS) --target korimaru2-headless korimaru2 test_read_ahead
	cd build/tsan && TSAN_OPTIONS=halt_on_error=1:exitcode=66 ctest --output-on-failure -R '^(e2e_memory_paths|test_read_ahead)$$'

clean:
	rm -rf build
