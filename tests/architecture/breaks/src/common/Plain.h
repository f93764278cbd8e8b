/*
 * Declares one int function without including Qt; dsp/Stage.h includes it.
 */
#pragma once

int plain();
