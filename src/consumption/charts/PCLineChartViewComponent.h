#pragma once
#include "QXLineChartViewComponent.h"

// One series of the panel line chart: the same fields and defaults as the history
// chart's series.
using PCLineChartViewComponent = QXLineChartViewComponent;
