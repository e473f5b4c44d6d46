package com.tavix.gdt;

/** An ad network's callbacks. */
public class GDT {
    public static native void nativeOnADClosed();
}
