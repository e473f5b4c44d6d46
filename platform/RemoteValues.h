#pragma once

#include <string>

#include <json/value.h>

// Values that arrive from outside (remote configuration, the promotion list)
// are checked here before they become file names, settings keys, links or
// numbers.
namespace platform {

// An Android package name: two or more dot-separated parts, each a letter
// followed by letters, digits or underscores ("com.example.app").
bool isPackageName(const std::string& name);
// isPackageName, with a log line naming the use that is dropped when it is not one.
bool checkPackageName(const std::string& name, const char* use);
// A link the browser may open: starts with http:// or https://.
bool isWebLink(const std::string& link);
// A web link over https://, the only kind an APK is downloaded from.
bool isHttpsLink(const std::string& link);
// A link the app store opens: a web link, or the store's own market:// scheme.
// The one check every link from outside passes before anything opens it.
bool isStoreLink(const std::string& link);

// The text of a JSON value: strings as they are, numbers and booleans in their
// text form, null as the fallback. An object or an array is the wrong type and
// counts as missing (fallback, with a log line naming what).
std::string jsonText(const Json::Value& value, const std::string& fallback, const char* what);
// The text of a member of an object; a missing member, or a value that is not
// an object, gives the fallback.
std::string memberText(const Json::Value& object, const char* name, const std::string& fallback);
// The member when value is an object holding it, else the null value.
const Json::Value& member(const Json::Value& object, const char* name);

// atoi's reading of a number (leading blanks, a sign, digits up to the first
// other character; no digits gives 0), checked: a value out of the int range
// gives 0 with a log line.
int parseInt(const std::string& text);

}  // namespace platform
