#pragma once

// The helper base beneath the game's dialogs: static drawing helpers only, no data.
class BaseUI {};
