#include "support/engine_fixture.h"

#include "engine/input.h"
#include "engine/shared_record.h"

namespace testing_support {

void EngineTest::SetUp() {
    liveBefore_ = engine::ObjectRegistry::LiveCount();
    runtime_ = std::make_unique<engine::Runtime>();
}

void EngineTest::TearDown() {
    runtime_.reset();
    engine::SharedRecords::ResetAll();
    engine::Input::Reset();
    EXPECT_EQ(engine::ObjectRegistry::LiveCount(), liveBefore_) << "objects outlived the runtime";
}

}  // namespace testing_support
