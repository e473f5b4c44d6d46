package com.tavix.baiduad;

/** An ad network's callbacks. */
public class BaiduAD {
    public static native void nativeOnADClosed();
}
