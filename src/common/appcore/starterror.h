#pragma once

#include "common/core/apperror.h"

namespace app {

// A start that cannot go on to the login; the message says why.
class StartError : public core::AppError {
public:
    using core::AppError::AppError;
};

}  // namespace app
