#pragma once

#include "engine/render/Painter.h"
