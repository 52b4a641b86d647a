// The window manager in one include.
#pragma once

#include "host/windows/backend.h"
#include "host/windows/cursors.h"
#include "host/windows/hooks.h"
#include "host/windows/input.h"
#include "host/windows/messages.h"
#include "host/windows/messageviews.h"
#include "host/windows/paint.h"
#include "host/windows/queue.h"
#include "host/windows/timers.h"
#include "host/windows/window.h"
