// Small NF-e models for the writer tests: each a note that the published
// schema accepts once a signature is added.
#pragma once

#include "nfe_xml/nfNFe.h"

#include <memory>

// A sale from São Paulo to Rio de Janeiro: one item taxed by ICMS 00,
// PIS and COFINS by rate, no freight.
std::unique_ptr<nfe::TNFe> NotaVendaNormal();

// Adds an item with the given code and value, CFOP 5102, ICMS 00.
nfe::TDetCollectionItem &AdicionarItem(nfe::TNFe &nota, int n, double valor);
