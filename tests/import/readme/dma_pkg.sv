// SPDX-License-Identifier: MIT
package dma_pkg;
  parameter int unsigned ADDR_W = 32;
  typedef logic [ADDR_W-1:0] addr_t;
  typedef enum logic [1:0] { IDLE, BUSY, DONE = 2'd3 } state_e;
  typedef struct packed {
    logic        start;
    state_e      state;
    logic signed [7:0] stride;
    addr_t       src;
  } desc_t;
endpackage
