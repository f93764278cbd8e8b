/*
 * Declares a QString function, so dsp/Stage.cpp gets Qt through this include too.
 */
#pragma once

#include <QString>

QString text();
