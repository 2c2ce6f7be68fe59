// SPDX-License-Identifier: MIT
// The five channels of an AXI4-like memory bus, their widths set by the package's parameters.
package axi_pkg;
  parameter int unsigned ID_W   = 4;
  parameter int unsigned ADDR_W = 32;
  parameter int unsigned DATA_W = 64;
  parameter int unsigned USER_W = 2;
  localparam int unsigned STRB_W = DATA_W / 8;

  typedef logic [ID_W-1:0]     id_t;
  typedef logic [ADDR_W-1:0]   addr_t;
  typedef logic [DATA_W-1:0]   data_t;
  typedef logic [DATA_W/8-1:0] strb_t;
  typedef logic [USER_W-1:0]   user_t;
  typedef logic [7:0]          len_t;
  typedef logic [2:0]          size_t;
  typedef logic [3:0]          cache_t;
  typedef logic [2:0]          prot_t;
  typedef logic [3:0]          qos_t;
  typedef logic [3:0]          region_t;

  typedef enum logic [1:0] {
    BURST_FIXED = 2'b00,
    BURST_INCR  = 2'b01,
    BURST_WRAP  = 2'b10
  } burst_e;

  typedef enum logic [1:0] {
    RESP_OKAY,
    RESP_EXOKAY,
    RESP_SLVERR,
    RESP_DECERR
  } resp_e;

  typedef struct packed {
    id_t     id;
    addr_t   addr;
    len_t    len;
    size_t   size;
    burst_e  burst;
    logic    lock;
    cache_t  cache;
    prot_t   prot;
    qos_t    qos;
    region_t region;
    user_t   user;
  } aw_chan_t;

  typedef struct packed {
    data_t data;
    strb_t strb;
    logic  last;
    user_t user;
  } w_chan_t;

  // The write data as byte lanes: lane k is the byte that strobe bit k enables.
  typedef struct packed {
    logic [DATA_W/8-1:0][7:0] lane;
    strb_t                    strb;
  } w_lanes_t;

  typedef struct packed {
    id_t   id;
    resp_e resp;
    user_t user;
  } b_chan_t;

  // The read address channel carries what the write address channel does.
  typedef aw_chan_t ar_chan_t;

  typedef struct packed {
    id_t   id;
    data_t data;
    resp_e resp;
    logic  last;
    user_t user;
  } r_chan_t;
endpackage
