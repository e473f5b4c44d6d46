#include "platform/settings/BuildSettings.h"
