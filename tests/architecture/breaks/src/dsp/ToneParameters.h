/*
 * Defines a one-value scoped enum that dsp, mixer, model, skin and ui sources include.
 */
#pragma once

enum class ToneParameter { Bass };
