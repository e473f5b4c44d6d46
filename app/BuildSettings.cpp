#include "app/BuildSettings.h"
