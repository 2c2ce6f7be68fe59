// SPDX-License-Identifier: MIT
// The test record net::Burst from SystemVerilog, through the types package that sized::svTypes
// wrote (net_types.sv) and the DPI-C package that sized::svPackage wrote importing it
// (burst_dpi.sv), both checked by the test dpi_burst_package: the struct filled member by member
// by name, nested records and the union's view included, and every function of the package on
// the inputs, each element of both arrays by its index, for Dpi_verilator_test.cpp to check
// against the library.
module burst_tb
  import net_types::*;
  import burst_dpi::*;
(
    input  logic        valid,
    input  logic [23:0] data,       // element k in bits 8k+7..8k
    input  logic [ 5:0] ids,        // lane k's id in bits 3k+2..3k
    input  logic [ 3:0] ops,        // lane k's op in bits 2k+1..2k
    input  logic [ 4:0] either,
    input  logic [ 5:0] delta,
    input  logic [45:0] word,
    input  logic [23:0] value,
    input  int          index,
    output logic [45:0] filled,
    output logic [ 2:0] either_id,  // the union's bits read as a Lane: its id
    output logic [45:0] packed_word,
    output logic [45:0] unpacked,
    output logic [ 7:0] data_at[3],
    output logic [ 4:0] lanes_at[2],
    output logic [45:0] data_set_at[3],
    output logic [45:0] lanes_set_at[2],
    output logic [23:0] whole[3],   // data, lanes and either whole
    output logic [45:0] whole_set[3],
    output logic [ 7:0] data_at_index,
    output logic [45:0] data_set_at_index,
    output int          known[10]
);
  Burst_t b, u, r;
  Lane_t lane;
  logic [2:0][7:0] d;
  Lane_t [1:0] ls;
  logic [4:0] e;

  always_comb begin
    b = '0;
    b.valid = valid;
    for (int k = 0; k < 3; ++k) b.data[k] = data[8*k+:8];
    for (int k = 0; k < 2; ++k) begin
      b.lanes[k].id = ids[3*k+:3];
      b.lanes[k].op = Op_t'(ops[2*k+:2]);
    end
    b.either.as_bits = either;
    b.delta = delta;
    filled = b;
    either_id = b.either.as_Lane.id;

    burst_pack(b, r);
    packed_word = r;
    known[0] = burst_unpack(word, u);
    unpacked = u;

    for (int k = 0; k < 3; ++k) begin
      known[1+k] = burst_get_data_at(word, k, data_at[k]);
      burst_set_data_at(word, k, value[7:0], r);
      data_set_at[k] = r;
    end
    for (int k = 0; k < 2; ++k) begin
      known[4+k] = burst_get_lanes_at(word, k, lane);
      lanes_at[k] = lane;
      burst_set_lanes_at(word, k, Lane_t'(value[4:0]), r);
      lanes_set_at[k] = r;
    end

    known[6] = burst_get_data(word, d);
    known[7] = burst_get_lanes(word, ls);
    known[8] = burst_get_either(word, e);
    whole[0] = d;
    whole[1] = {14'b0, ls};
    whole[2] = {19'b0, e};
    burst_set_data(word, value, r);
    whole_set[0] = r;
    burst_set_lanes(word, value[9:0], r);
    whole_set[1] = r;
    burst_set_either(word, value[4:0], r);
    whole_set[2] = r;

    // An index from the test, past the end too: x, and the word as it was.
    known[9] = burst_get_data_at(word, index, data_at_index);
    burst_set_data_at(word, index, value[7:0], r);
    data_set_at_index = r;
  end
endmodule
