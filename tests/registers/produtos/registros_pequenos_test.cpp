/*
 * Drives the small product registration forms the way an operator would, typing into edits found
 * by column name and saving with mF7Click, then checks the rows and log entries left in the
 * database. SetTag before show picks the record: -1 starts a new one and a positive code opens
 * that record. One test runs the same insert-then-edit cycle over a table of forms; the others
 * cover saves refused with EAbort, lookups of a related record and the titles of the search list.
 * Modal windows are answered by handlers installed through Dialogos, which a test resets with an
 * empty handler once it is done with them.
 */
#include "ProdutosTeste.h"

#include "frame/controls/DbGrid.h"
#include "frame/dataforms/FormConsultaModulos.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/Browser.h"
#include "registers/produtos/RegSimples.h"

#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace {

struct Caso
{
    // Used both as the table name in the SQL and, in upper case, as the key of the log rows.
    const char *tabela;
    // A factory rather than an instance, because each case needs two forms: one to insert and one
    // to edit. The caller owns the result.
    std::function<TFormRegSimples *()> cria;
    QList<QPair<QString, QString>> campos;   // column, text typed
};

// Controls are found by name, so "NOME" gives "edtNOME".
QLineEdit *edit(TFormPadrao &f, const QString &coluna) { return f.Controle<QLineEdit>("edt" + coluna); }

}  // namespace

using RegistrosPequenos = ProdutosTeste;

TEST_F(RegistrosPequenos, CadaCadastroIncluiEAlteraComRegistroDeLog)
{
    const QList<Caso> casos = {
        {"colecao", [] { return new TFormRegColecao; }, {{"NOME", "VERAO 2027"}}},
        {"artigo", [] { return new TFormRegArtigo; }, {{"NOME", "CAMISETA"}}},
        {"linha", [] { return new TFormRegLinha; }, {{"NOME", "INFANTIL"}}},
        {"cor", [] { return new TFormRegCor; }, {{"NOME", "AZUL"}}},
        {"grade", [] { return new TFormRegGrade; }, {{"NOME", "P/M/G"}}},
        {"grupo", [] { return new TFormRegGrupo; }, {{"NOME", "BEBIDAS"}}},
        {"cidades", [] { return new TFormRegCidade; }, {{"UF", "PR"}, {"NOME", "LONDRINA"}, {"IBGE", "4113700"}}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabela);
        {
            // The inner block destroys the inserting form before a second one reopens the record,
            // so the edit starts from what was stored.
            std::unique_ptr<TFormRegSimples> f(c.cria());
            f->SetTag(-1);
            f->show();
            for (const auto &[coluna, texto] : c.campos)
                edit(*f, coluna)->setText(texto);
            f->mF7Click();
            EXPECT_EQ(f->result(), QDialog::Accepted);
        }
        // The new key is read from the class, not from a form, because the form that saved is
        // already gone. It has to be read before another save replaces it.
        const int codigo = TFormReg::getUltValorChavePri().toInt();
        ASSERT_GT(codigo, 0);
        // Column and table names cannot be bound as parameters, so they are put into the text with
        // arg; the code is bound.
        for (const auto &[coluna, texto] : c.campos)
            EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM %2 WHERE codigo = :c").arg(coluna, c.tabela), {{"c", codigo}})
                          .toString().trimmed(), texto);
        // An insert is logged as a single row whose field is 'CADASTRO', with the table in upper
        // case: "colecao" is logged as "COLECAO".
        EXPECT_EQ(conta("SELECT COUNT(*) FROM logcad WHERE tabela = :t AND campo = 'CADASTRO' AND pk = :c",
                        {{"t", QString(c.tabela).toUpper()}, {"c", codigo}}), 1);

        // editing logs the changed field with its old and new text
        std::unique_ptr<TFormRegSimples> f(c.cria());
        f->SetTag(codigo);
        f->show();
        EXPECT_EQ(f->pnlCodigo()->text().trimmed(), QString::number(codigo));
        // The first field of a city is UF, where "OUTRO" would be refused as a state, so NOME is
        // the one edited there.
        const QString coluna = c.campos.size() > 1 ? QStringLiteral("NOME") : c.campos[0].first;
        edit(*f, coluna)->setText("OUTRO");
        f->mF7Click();
        // An edit is logged under the name of the changed column, with the new text in vatu.
        EXPECT_EQ(conta("SELECT COUNT(*) FROM logcad WHERE tabela = :t AND campo = :k AND pk = :c AND vatu = 'OUTRO'",
                        {{"t", QString(c.tabela).toUpper()}, {"k", coluna}, {"c", codigo}}), 1);
    }
}

TEST_F(RegistrosPequenos, DescricaoObrigatoriaEstadoDaCidadeELocais)
{
    TFormRegCor cor;
    cor.show();
    // Insertion can also be started on a form that is already open; this is the counterpart of
    // showing it with a tag of -1.
    cor.mF5Click();
    // The message is recorded before EAbort leaves the save, so it can be read after the throw.
    EXPECT_THROW(cor.mF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Favor informar o campo \"Descrição\".");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cor"), 0);

    TFormRegCidade cidade;
    cidade.SetTag(-1);
    cidade.show();
    edit(cidade, "UF")->setText("XX");
    edit(cidade, "NOME")->setText("LUGAR NENHUM");
    EXPECT_THROW(cidade.mF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Estado inválido.");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM cidades WHERE nome = 'LUGAR NENHUM'"), 0);

    TFormRegLocais locais;
    locais.SetTag(-1);
    locais.show();
    edit(locais, "NOME")->setText("PRATELEIRA A");
    locais.mF7Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM locais WHERE nome = 'PRATELEIRA A'"), 1);
}

TEST_F(RegistrosPequenos, SubgrupoExigeGrupoCadastrado)
{
    SQL_Executa("INSERT INTO grupo (codigo, nome) VALUES (3, 'LIMPEZA')");
    TFormRegSubGrupo f;
    f.SetTag(-1);
    f.show();
    edit(f, "NOME")->setText("DETERGENTES");
    // Group 9 does not exist. The field's exit handler is not called here, so the refusal comes
    // from the save itself.
    edit(f, "GRUPO")->setText("9");
    EXPECT_THROW(f.mF7Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), "Grupo não cadastrado.");
    EXPECT_EQ(conta("SELECT COUNT(*) FROM subgrupo"), 0);

    // A refused save leaves the form in insertion with its texts, so correcting the group is
    // enough to save the same record.
    edit(f, "GRUPO")->setText("3");
    f.edtGrupoExit();
    EXPECT_EQ(f.Controle<QLabel>("pnlGrupo")->text().trimmed(), "LIMPEZA");
    f.mF7Click();
    // The helper returns the first column of the query, which here is the stored group code and
    // not a count.
    EXPECT_EQ(conta("SELECT grupo FROM subgrupo WHERE nome = 'DETERGENTES'"), 3);
}

TEST_F(RegistrosPequenos, OperacaoDavImpressaoPadraoEConsultaSoDeLayoutsDav)
{
    // The tabela column tells the layouts apart: 'D' is offered for this form and 'P' is not.
    SQL_Executa("INSERT INTO etiq_cad (codigo, nome, tabela) VALUES (4, 'DAV BOBINA', 'D')");
    SQL_Executa("INSERT INTO etiq_cad (codigo, nome, tabela) VALUES (5, 'GONDOLA', 'P')");
    TFormDavOp f;
    f.SetTag(-1);
    f.show();
    EXPECT_FALSE(f.edtLOTE->isVisibleTo(&f)) << "lot control is off";
    EXPECT_EQ(f.pnlRelat->text(), " Default");
    f.Controle<QLineEdit>("edtNOME")->setText("VENDA BALCAO");
    // The third entry is stored as '3', one more than its index, as the final query checks.
    f.edtTRATESTOQUE->setCurrentIndex(2);
    f.edtBLOQVENCIDO->setChecked(true);

    // a layout of another source is not offered: the lookup window opens on DAV layouts only
    QStringList oferecidos;
    // Collects the names the lookup shows and then rejects it, so the call that opened the window
    // returns with nothing chosen. The list is captured by reference, so the handler is removed
    // before the test ends.
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *b = qobject_cast<TFormBrowser *>(&d)) {
            TDataSet &ds = *b->dbGrid()->DataSet();
            for (ds.First(); !ds.Eof(); ds.Next())
                oferecidos << ds.FieldByName("NOME").AsString().trimmed();
            b->reject();
        }
    });
    // Code 5 exists but belongs to 'P'. Leaving the field therefore opens the lookup instead of
    // accepting it, and the rejected lookup puts back 0 and the default caption.
    f.edtCODRELAT->setText("5");
    f.edtCodRelatExit();
    EXPECT_EQ(oferecidos, QStringList{"DAV BOBINA"});
    EXPECT_EQ(f.edtCODRELAT->text(), "0");
    EXPECT_EQ(f.pnlRelat->text(), " Default");

    // the restriction ends with that lookup
    oferecidos.clear();
    // Browses the same dataset directly. A filter left on it by the form would show one row
    // instead of two.
    EXPECT_FALSE(SQL_Browser(*dados().Modelo("tEtiq_Cad"), "", "CODIGO;NOME", {}));
    EXPECT_EQ(oferecidos.size(), 2);
    Dialogos::SetRoteiro({});

    f.edtCODRELAT->setText("4");
    f.edtCodRelatExit();
    EXPECT_EQ(f.pnlRelat->text().trimmed(), "DAV BOBINA");
    // Zero stands for the default layout and is accepted without a lookup, so the save stores
    // codrelat = 0.
    f.edtCODRELAT->setText("0");
    f.edtCodRelatExit();
    f.mF7Click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM davop WHERE nome = 'VENDA BALCAO' AND codrelat = 0 AND tratestoque = '3' "
                    "AND bloqvencido = '1' AND bloqbloqueado = '0'"), 1);
}

TEST_F(RegistrosPequenos, ListaDaPesquisaTitulaAsColunasComoATela)
{
    SQL_Executa("INSERT INTO grupo (codigo, nome) VALUES (1, 'BEBIDAS')");
    TFormRegGrupo f;
    f.show();
    QStringList titulos;
    // The search asks for a text first. Returning true with an empty value confirms the prompt
    // without narrowing the list.
    Dialogos::SetEntradaTexto([](const QString &, const QString &, QString &valor) {
        valor.clear();
        return true;
    });
    Dialogos::SetRoteiro([&](QDialog &d) {
        if (auto *c = qobject_cast<TFormConsulta *>(&d)) {
            QAbstractItemModel *m = c->dbGrid()->model();
            for (int i = 0; i < m->columnCount(); ++i)
                titulos << m->headerData(i, Qt::Horizontal).toString();
            c->reject();
        }
    });
    // Rejecting the list makes the search abort, so the exception is the expected way out.
    EXPECT_THROW(f.mF2Click(), EAbort);
    Dialogos::SetRoteiro({});
    Dialogos::SetEntradaTexto({});
    EXPECT_EQ(titulos.mid(0, 2), QStringList({"Código", "Descrição"}));
}

TEST_F(RegistrosPequenos, NomeDoGrupoSegueORegistroDoSubgrupo)
{
    SQL_Executa("INSERT INTO grupo (codigo, nome) VALUES (3, 'LIMPEZA')");
    TFormRegSubGrupo f;
    f.show();
    f.mF5Click();
    edit(f, "NOME")->setText("DETERGENTES");
    edit(f, "GRUPO")->setText("3");
    f.edtGrupoExit();
    f.mF7Click();
    // Saving an insertion opens the next one at once, so the group name of the saved record must
    // not stay on the screen.
    ASSERT_EQ(f.cliDtSet().State(), EstadoDataSet::Inserindo);
    EXPECT_TRUE(f.Controle<QLabel>("pnlGrupo")->text().trimmed().isEmpty()) << "the next subgroup has no group yet";
    // The form is still inserting, so this comes before another record is loaded.
    f.mF6Click();
    ASSERT_TRUE(f.CarregaRegistro(TFormReg::getUltValorChavePri()));
    // No exit handler ran after the load: the name is refreshed by the change of record.
    EXPECT_EQ(f.Controle<QLabel>("pnlGrupo")->text().trimmed(), "LIMPEZA");
}
