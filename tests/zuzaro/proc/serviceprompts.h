#pragma once

#include "common/appcore/prompts.h"
#include "promptrecorder.h"

// The workshop's prompts as a test answers them.
using ServicePrompts = testsupport::RecordingPrompts<app::Prompts>;
