// SPDX-License-Identifier: MIT
// The types of C++ records, written by sized::svTypes.
package net_types;
  typedef enum logic [1:0] {
    load = 2'd0,
    store = 2'd1,
    branch = 2'd2
  } Op_t;

  typedef struct packed {
    logic valid;
    logic signed [3:0] kind;
    logic [2:0] zero;
    Op_t op;
    logic [5:0] tag;
    logic signed [11:0] payload;
  } Header_t;

  typedef struct packed {
    logic [2:0] id;
    Op_t op;
  } Lane_t;

  typedef struct packed {
    logic valid;
    logic [2:0][7:0] data;
    Lane_t [1:0] lanes;
    union packed { Lane_t as_Lane; logic [4:0] as_bits; } either;
    logic signed [5:0] delta;
  } Burst_t;
endpackage
