#include "support/engine_fixture.h"

#include "engine/input.h"
#include "engine/shared_record.h"
#include "engine/ui/screen.h"

namespace testing_support {

void EngineTest::SetUp() {
    liveBefore_ = engine::ObjectRegistry::LiveCount();
    runtime_ = std::make_unique<engine::Runtime>();
    // Screens built here are laid out on the reference screen, so that their rectangles (and the
    // goldens of their dumps) read in the layout's own units; a client picks its window's size.
    engine::Screen::SetSize(1920, 1080);
}

void EngineTest::TearDown() {
    runtime_.reset();
    engine::SharedRecords::ResetAll();
    engine::Input::Reset();
    EXPECT_EQ(engine::ObjectRegistry::LiveCount(), liveBefore_) << "objects outlived the runtime";
}

}  // namespace testing_support
