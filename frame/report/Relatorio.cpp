#include "frame/report/Relatorio.h"
