// The register fields NF-e and NFC-e require: the findings per customer and
// product, and the report over them.
#include "fiscal/FiscalTeste.h"

#include "fiscal/escrituracao/ObrigacoesCadastro.h"
#include "fiscal/registros/AcoesRegistrosFiscais.h"
#include "fiscal/relatorios/UnitRelatRegObrFisco.h"
#include "frame/app/Acoes.h"
#include "common/Povoado.h"
#include "common/RelatoriosCapturados.h"
#include "frame/datareports/FormRelat.h"

namespace {

// Starts from a register with no customers and no active products, so the exact lists compared
// below hold only what each test adds. Reports are captured in relatorios, where their text can be
// read.
class ObrigacoesTeste : public Povoado<FiscalTeste>
{
protected:
    void Povoa() override
    {
        exec("DELETE FROM cliente");
        // the fixture's products stay out
        exec("UPDATE estoque SET situacao = 'I'");
    }
    // An empty string stands for an unfilled field, and municipio 0 counts as no city, which gives
    // customer 3 its CIDADE finding.
    void pessoa(int codigo, const char *nome, const char *cpf, const char *endereco, const char *bairro, int municipio, const char *fone,
                const char *cep)
    {
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, endereco, bairro, municipio, fone1, cep, tpcad) VALUES "
             "(:c, :n, :d, :e, :b, :m, :f, :p, 'C')",
             {{QStringLiteral("c"), codigo},
              {QStringLiteral("n"), QString::fromUtf8(nome)},
              {QStringLiteral("d"), QString::fromUtf8(cpf)},
              {QStringLiteral("e"), QString::fromUtf8(endereco)},
              {QStringLiteral("b"), QString::fromUtf8(bairro)},
              {QStringLiteral("m"), municipio},
              {QStringLiteral("f"), QString::fromUtf8(fone)},
              {QStringLiteral("p"), QString::fromUtf8(cep)}});
    }
    // The defaults describe a product that is checked. st goes into icms_sai and decides whether
    // CEST is required: F without a CEST gives a finding, T without one does not.
    void item(int codigo, const char *nome, const char *un, const char *ncm, const char *st, const char *cest, const char *tipo = "00",
              const char *situacao = "A")
    {
        exec("INSERT INTO estoque (codigo, nome, un, codncm, icms_sai, codcest, tipo, situacao, venda, aliquota, piscof, pesob, pesol) "
             "VALUES (:c, :n, :u, :ncm, :t, :cest, :tp, :s, 1, 1, 1, 0, 0)",
             {{QStringLiteral("c"), codigo},
              {QStringLiteral("n"), QString::fromUtf8(nome)},
              {QStringLiteral("u"), QString::fromUtf8(un)},
              {QStringLiteral("ncm"), QString::fromUtf8(ncm)},
              {QStringLiteral("t"), QString::fromUtf8(st)},
              {QStringLiteral("cest"), QString::fromUtf8(cest)},
              {QStringLiteral("tp"), QString::fromUtf8(tipo)},
              {QStringLiteral("s"), QString::fromUtf8(situacao)}});
    }
    // Joins the five fields of a finding into one text, so a single list comparison checks every
    // field and the order as well.
    static QStringList linhas(const QList<tPendenciaCadastro> &l)
    {
        QStringList r;
        for (const auto &p : l) r << QStringList{p.tabela, p.registro, p.campo, p.valor, p.erro}.join(u'|');
        return r;
    }
    RelatoriosCapturados relatorios;
    // A reference into relatorios, so reports captured later show up here without a refresh.
    QList<RelDocumento> &docs = relatorios.documentos;
};

}  // namespace

TEST_F(ObrigacoesTeste, CadaRegraQuebradaDaUmaPendencia)
{
    // the consumer placeholder is never checked
    pessoa(999999, "", "", "", "", 0, "", "");
    pessoa(1, "JOSE DA SILVA", "123.456.789-09", "RUA A, 10", "CENTRO", 1, "(11) 3333-4444", "01001-000");
    // An empty CPF/CNPJ or name gives two findings, one for the missing value and one for the
    // length, while an empty BAIRRO or CEP gives one. An empty phone gives none; a filled one is
    // measured, and 123 falls short of 6 digits.
    pessoa(2, "", "", "RUA B", "CENTRO", 1, "", "01001-000");
    pessoa(3, "D'ÁVILA & CIA", "1234", "R", "", 0, "123", "");
    item(101, "REFRIGERANTE", "UN", "22021000", "F", "0300700");
    item(102, "CANETA", "UN", "1234", "T", "");
    item(103, "CERVEJA", "UN", "22030000", "F", "");
    item(104, "AGUA", "", "22011000", "F", "12345");
    // Products 105 and 106 lack unit and NCM but give no finding: one is inactive, the other has
    // tipo 07. Product 107, with tipo 04, is checked and reported for its missing name.
    item(105, "INATIVO", "", "", "F", "", "00", "I");
    item(106, "MATERIAL DE USO", "", "", "F", "", "07");
    item(107, "", "CX", "48201000", "T", "", "04");

    // Customers come before products, each in code order. registro is the code, a dot and the
    // name, so a nameless customer shows as "2." alone.
    EXPECT_EQ(linhas(VerificaPendenciasCadastro()),
              (QStringList{
                  "CLIENTE|2.|CPF/CNPJ|Campo VAZIO|Campo obrigatório.",
                  "CLIENTE|2.|CPF/CNPJ||O campo de CPF ou CNPJ devem ter 11 ou 14 caracteres respectivamente.",
                  "CLIENTE|2.|NOME|Campo VAZIO|Campo obrigatório.",
                  "CLIENTE|2.|RAZÃO SOCIAL||A Razão Social deve ter de 2 a 60 caracteres.",
                  "CLIENTE|3.D'ÁVILA & CIA|CPF/CNPJ|1234|O campo de CPF ou CNPJ devem ter 11 ou 14 caracteres respectivamente.",
                  "CLIENTE|3.D'ÁVILA & CIA|ENDEREÇO|R|O Endereço deve ter de 2 a 60 caracteres.",
                  "CLIENTE|3.D'ÁVILA & CIA|BAIRRO|Campo VAZIO|Campo obrigatório",
                  "CLIENTE|3.D'ÁVILA & CIA|CIDADE|Campo VAZIO|Campo obrigatório",
                  "CLIENTE|3.D'ÁVILA & CIA|TELEFONE|123|O Telefone deve ter de 6 a 14 dígitos.",
                  "CLIENTE|3.D'ÁVILA & CIA|CEP|Campo VAZIO|Campo obrigatório",
                  "PRODUTO|102.CANETA|NCM|1234|NCM não possui 8 caracteres",
                  "PRODUTO|103.CERVEJA|CEST|Campo VAZIO|Campo obrigatório para produtos com ST",
                  "PRODUTO|104.AGUA|UN|Campo VAZIO|Campo obrigatório",
                  "PRODUTO|104.AGUA|CEST|12345|CEST não contém 7 caracteres",
                  "PRODUTO|107.|NOME|Campo VAZIO|Campo obrigatório",
              }));

    // the report: a quote in a name goes through, grouped by table and record
    mensagens.limpa();
    ExecutaRelatRegObrFisco();
    // docs.last() needs a report to exist, so the test stops here without one. The text is then
    // gathered from all pages, wherever a page breaks.
    ASSERT_EQ(docs.size(), 1);
    QStringList t;
    for (int p = 0; p < docs.last().quantidadePaginas(); ++p) t << docs.last().textos(p);
    const QString texto = t.join(u'|');
    EXPECT_TRUE(texto.contains(QStringLiteral("Relatório de Análise de Cadastro para emissão de NF-e/NFC-e")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Regras derivadas do \"Manual de Integração do Contribuinte\"")));
    // Customer 3 has six findings, yet its heading is printed once. TABELA appears twice, for
    // CLIENTE and for PRODUTO.
    EXPECT_EQ(texto.count(QStringLiteral("3.D'ÁVILA & CIA")), 1) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("TABELA")), 2);
    EXPECT_TRUE(texto.contains(QStringLiteral("CEST não contém 7 caracteres")));
    // The filter keeps the progress texts, which contain an ellipsis, in the order they were
    // shown. Clearing the messages before the report keeps those of earlier steps out.
    EXPECT_EQ(mensagens.statusTextos().filter(QStringLiteral("...")), (QStringList{"Processando relatório...", "Verificando clientes...",
                                                               "Verificando produtos...", "Mostrando relatório..."}));
}

TEST_F(ObrigacoesTeste, SemPendenciasAvisaENaoMostraRelatorio)
{
    // This CNPJ has 18 characters with its punctuation and still passes, so the length rule counts
    // only the 14 digits.
    pessoa(1, "JOSE DA SILVA", "11.222.333/0001-81", "RUA A, 10", "CENTRO", 1, "", "01001-000");
    item(101, "CANETA", "UN", "96081000", "T", "");
    // run from its menu entry
    RegistraAcoesRegistrosFiscais();
    // The lookup works only after the actions are registered, and the ASSERT keeps a failed one
    // from being dereferenced.
    const AcaoMenu *a = RegistroAcoes::instancia().busca(QStringLiteral("nCadRelatObrFisco"));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->pai, QStringLiteral("nCad"));
    // The action counts as executed although no report comes out: with nothing pending, the user
    // gets a message in its place.
    EXPECT_TRUE(RegistroAcoes::instancia().executa(QStringLiteral("nCadRelatObrFisco")));
    EXPECT_TRUE(docs.isEmpty());
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("Não existem pendências de obrigações fiscais no cadastro cadastro."));
}
