// The windows that list a register's rows title their columns with that
// register's own labels: the look-up opened from any screen, before the
// register was ever opened, and the register's own search list (F2).
#include "ProgramaTest.h"

#include "frame/controls/DbGrid.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/dataforms/TitulosCampos.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"
#include "frame/messages/EntradaTexto.h"
#include "registers/pessoas/UnitRegCliente.h"

#include <QDialog>

namespace {

// Plays the list window: keeps its column titles by field, then closes it.
void guardaTitulos(QHash<QString, QString> &titulos)
{
    Dialogos::SetRoteiro([&titulos](QDialog &d) {
        auto *lista = dynamic_cast<TFormConsulta *>(&d);
        ASSERT_NE(lista, nullptr) << d.metaObject()->className();
        const TDataSet *ds = lista->dbGrid()->DataSet();
        ASSERT_NE(ds, nullptr);
        for (int i = 0; i < ds->FieldCount(); ++i)
            titulos.insert(ds->Fields(i).FieldName().toUpper(), ds->Fields(i).DisplayLabel());
        d.reject();
    });
}

} // namespace

TEST_F(ProgramaTest, ConsultasTitulamAsColunasComOsRotulosDoCadastro)
{
    SQL_Executa("INSERT INTO cliente (codigo, nome, cpfcgc, fone1, posicao, limite) "
                "VALUES (3, 'CLIENTE', '123.456.789-09', '4333334444', 'L', 0)");
    SQL_Executa("INSERT INTO cidades (codigo, uf, nome, ibge) VALUES (1, 'PR', 'LONDRINA', '4113700')");

    struct Caso { const char *modelo; const char *campo; const char *titulo; };
    // the register's label, where the shared titles say "Nome", "Telefone", "UF"
    const Caso casos[] = {
        {"tPessoa", "NOME", "Nome/Razão Social"},
        {"tPessoa", "FONE1", "Telefone (1)"},
        {"tPessoa", "CPFCGC", "CPF/CNPJ"},
        {"tCidades", "UF", "Estado"},
        {"tCidades", "IBGE", "IBGE"},
    };
    for (const Caso &c : casos) {
        QHash<QString, QString> titulos;
        guardaTitulos(titulos);
        EXPECT_FALSE(SQL_Browser(*Dados().Modelo(c.modelo), QString(), "CODIGO", {}));
        EXPECT_EQ(titulos.value(c.campo).toStdString(), c.titulo) << c.modelo << "." << c.campo;
    }
    // a column the register has no field for keeps the shared title
    EXPECT_EQ(RotulosDoCadastro("tPessoa").value("DTCAD"), QString());

    // every register a library names builds unshown and gives its labels
    for (const char *m : {"tPessoa", "tFiliais", "tEstoque", "tGrupo", "tSubgrupo", "tCidades", "tDavOp", "tFunario",
                          "tPlanove", "tTransport", "tCliSegto", "tRota", "tItemSe", "tNcm", "tPisCof",
                          "tVeiculoTransporte", "tCredito", "tEmbalagem", "tLote", "tEstLoc", "tIndexador", "tEtiq_Cad"})
        EXPECT_FALSE(RotulosDoCadastro(m).isEmpty()) << m;
    EXPECT_TRUE(mensagens.textos().isEmpty()) << mensagens.textos().join(u'|').toStdString();
}

TEST_F(ProgramaTest, ListaDoF2TitulaAsColunasComOsRotulosDaTela)
{
    SQL_Executa("INSERT INTO cliente (codigo, nome, cpfcgc, fone1, posicao, limite) "
                "VALUES (3, 'CLIENTE', '123.456.789-09', '4333334444', 'L', 0)");
    TFormRegCliente f;
    f.show();
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &valor) {
        valor.clear();
        return true;
    });
    QHash<QString, QString> titulos;
    guardaTitulos(titulos);
    EXPECT_THROW(f.mF2Click(), EAbort);
    Dialogos::SetEntradaTexto({});
    EXPECT_EQ(titulos.value("NOME").toStdString(), "Nome/Razão Social");
    EXPECT_EQ(titulos.value("FONE2").toStdString(), "Telefone (2)");
}
