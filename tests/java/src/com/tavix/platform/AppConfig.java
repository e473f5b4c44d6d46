package com.tavix.platform;

import flippath.testing.Script;
import java.util.HashMap;
import java.util.TreeMap;

/** Receives the platform configuration. */
public class AppConfig {
    public static void initConfig(HashMap<String, String> config) {
        Script.call("initConfig", config.size() + ":" + new TreeMap<>(config));
    }
}
