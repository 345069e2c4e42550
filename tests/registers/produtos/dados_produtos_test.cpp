// The product register's floor: what keeps a product from being deleted.
#include "ProdutosTeste.h"

#include "registers/dados/Produtos.h"

namespace {

class DadosProdutos : public ProdutosTeste
{
};

// Every kind of reference keeps the product; a size/colour row without
// balance does not, nor does a reference to another product.
TEST_F(DadosProdutos, MovimentacaoQueImpedeAExclusao)
{
    struct Caso
    {
        const char *referencia;
        bool impede;
    };
    const Caso casos[] = {
        {"INSERT INTO razaloja (chavepri, codigo, movto, quant, codfil) VALUES (1, 7, 'CO', 10, 1)", true},
        {"INSERT INTO vendai (nvenda, codprod) VALUES (1, 7)", true},
        {"INSERT INTO icompra (codigo, codprod) VALUES (1, 7)", true},
        {"INSERT INTO fc_nfi (codigo, codprod) VALUES (1, 7)", true},
        {"INSERT INTO at_pedidoi (codigo, codprod, quant, unitario, descacres) VALUES (1, 7, 1, 1, 0)", true},
        {"INSERT INTO davpre_i (codigo, codprod, posicao, quant, unitario, descacres) VALUES (1, 7, 'A', 1, 1, 0)", true},
        {"INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor) VALUES (7, 1, 0, -2, 0, 0)", true},
        {"INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor) VALUES (7, 1, 0, 0, 1, 1)", false},
        {"INSERT INTO estqt (codprod, codfil, qtl, qtd, grade, cor) VALUES (7, 1, NULL, NULL, 2, 1)", false},
        {"INSERT INTO vendai (nvenda, codprod) VALUES (1, 8)", false},
    };
    EXPECT_FALSE(Produto_TemMovimentacao(7));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.referencia);
        SQL_IniciaTransacao();
        SQL_Executa(QString::fromLatin1(c.referencia));
        EXPECT_EQ(Produto_TemMovimentacao(7), c.impede);
        SQL_CancelaTransacao();
    }
}

} // namespace
