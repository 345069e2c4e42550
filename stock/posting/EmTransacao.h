// The stock routines' name for the frame's one-operation transaction.
#pragma once

#include "frame/db/EmTransacao.h"

#include <utility>

template <class F> void est_EmTransacao(F &&f) { EmTransacao(std::forward<F>(f)); }
