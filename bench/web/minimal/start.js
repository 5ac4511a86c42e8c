'use strict';
Minimal();
