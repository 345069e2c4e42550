#include "frame/dataforms/TitulosCampos.h"

#include <QHash>

QString TituloDoCampo(const QString &campo)
{
    static const QHash<QString, QString> titulos = {
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("NOME"), QStringLiteral("Nome")},
        {QStringLiteral("FANTASIA"), QStringLiteral("Nome Fantasia")},
        {QStringLiteral("CPFCGC"), QStringLiteral("CPF/CNPJ")},
        {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
        {QStringLiteral("INSCEST"), QStringLiteral("Inscrição Estadual")},
        {QStringLiteral("RGINSC"), QStringLiteral("RG/Inscrição")},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
        {QStringLiteral("NUMERO"), QStringLiteral("Número")},
        {QStringLiteral("COMPLEM"), QStringLiteral("Complemento")},
        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro")},
        {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
        {QStringLiteral("UF"), QStringLiteral("UF")},
        {QStringLiteral("CEP"), QStringLiteral("CEP")},
        {QStringLiteral("FONE1"), QStringLiteral("Telefone")},
        {QStringLiteral("FONE2"), QStringLiteral("Telefone 2")},
        {QStringLiteral("FAX"), QStringLiteral("Fax")},
        {QStringLiteral("EMAIL"), QStringLiteral("E-mail")},
        {QStringLiteral("CONTATO"), QStringLiteral("Contato")},
        {QStringLiteral("POSICAO"), QStringLiteral("Posição")},
        {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("TPCAD"), QStringLiteral("Relação")},
        {QStringLiteral("LIMITE"), QStringLiteral("Limite")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
        {QStringLiteral("OBS"), QStringLiteral("Observação")},
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("EMISSAO"), QStringLiteral("Emissão")},
        {QStringLiteral("VENCTO"), QStringLiteral("Vencimento")},
        {QStringLiteral("DTCAD"), QStringLiteral("Cadastro")},
        {QStringLiteral("DTSTATUS"), QStringLiteral("Data Status")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")},
        {QStringLiteral("VENDA"), QStringLiteral("Preço Venda")},
        {QStringLiteral("CUSTO"), QStringLiteral("Custo")},
        {QStringLiteral("UN"), QStringLiteral("Unidade")},
        {QStringLiteral("REFCIA"), QStringLiteral("Referência")},
        {QStringLiteral("GRUPO"), QStringLiteral("Grupo")},
        {QStringLiteral("SUBGRUPO"), QStringLiteral("Subgrupo")},
        {QStringLiteral("CODFIL"), QStringLiteral("Filial")},
        {QStringLiteral("USERATU"), QStringLiteral("Usuário")},
        {QStringLiteral("CODUSER"), QStringLiteral("Usuário")},
        {QStringLiteral("RESP"), QStringLiteral("Cliente")},
        {QStringLiteral("DOCTO"), QStringLiteral("Documento")},
        {QStringLiteral("PARCELA"), QStringLiteral("Parcela")},
        {QStringLiteral("SIGLA"), QStringLiteral("Sigla")},
        {QStringLiteral("INATIVO"), QStringLiteral("Inativo")},
    };
    const QString chave = campo.trimmed().toUpper();
    if (const auto it = titulos.constFind(chave); it != titulos.constEnd())
        return *it;
    const QString baixo = campo.trimmed().toLower();
    return baixo.isEmpty() ? baixo : baixo.left(1).toUpper() + baixo.mid(1);
}

void TitulaCampos(TDataSet &ds)
{
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (TField &f = ds.Fields(i); f.Propriedades().displayLabel.isEmpty())
            f.SetDisplayLabel(TituloDoCampo(f.FieldName()));
}
