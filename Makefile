# make play: install what is missing, build and start the game.
# make test: install what is missing, build and run every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test deps build clean

play: build
	./$(BUILD)/app/quillmore

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

deps:
	@sh tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

clean:
	rm -rf $(BUILD)
